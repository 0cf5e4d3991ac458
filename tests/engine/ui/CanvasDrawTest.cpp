/*
 * Lays out images on a canvas, draws it and checks the resulting quads, texture coordinates,
 * colours and clips. Most tests draw into a RecordingGraphics, which keeps the draw calls for
 * inspection; one draws through a headless SDL screen and reads pixels back. The reference size is
 * 720 x 1280, so an image at (0, 0) is centred on (360, 640) when the screen has that size. A new
 * recorder is used for each draw, because calls are counted from zero.
 */
#include <gtest/gtest.h>

#include "engine/render/sdl/SdlGraphics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

using CanvasDrawTest = UiWorld;

std::shared_ptr<Sprite> WhiteSprite(int w, int h) {
    // Four bytes per pixel, all 255, give opaque white.
    return std::make_shared<Sprite>(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255));
}

TEST_F(CanvasDrawTest, FilledImageDrawsOnlyTheFilledPart) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage("Bar", canvas->transform(), {0, 0}, {400, 40});
    bar->SetSprite(WhiteSprite(8, 8));
    bar->SetType(Image::Type::Filled);
    struct Row {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        Rect screen;  // the quad drawn, bar at x 160..560, y 620..660
        Rect uv;
    };
    // The bar is 400 wide, so a quarter is 100: from the left it starts at x 160, from the right
    // at 560 - 100 = 460 with texture from 0.75. Bottom keeps the smaller y values, so y grows
    // upwards. An amount of 1.5 draws the same as 1.
    const Row rows[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.25f, {160, 620, 100, 40}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.25f, {460, 620, 100, 40}, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f, {160, 620, 400, 20}, {0, 0, 1, 0.5f}},
        {Image::FillMethod::Vertical, Image::FillOrigin::Top, 0.5f, {160, 640, 400, 20}, {0, 0.5f, 1, 0.5f}},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 1.5f, {160, 620, 400, 40}, {0, 0, 1, 1}},
    };
    for (const Row& row : rows) {
        bar->SetFillMethod(row.method);
        bar->SetFillOrigin(row.origin);
        bar->SetFillAmount(row.amount);
        RecordingGraphics g;
        canvas->Draw(g);
        ASSERT_EQ(g.calls.size(), 1u);
        Rect drawn = RecordingGraphics::Bounds(g.calls[0]);
        EXPECT_NEAR(drawn.x, row.screen.x, 0.01f) << row.amount;
        EXPECT_NEAR(drawn.y, row.screen.y, 0.01f) << row.amount;
        EXPECT_NEAR(drawn.width, row.screen.width, 0.01f) << row.amount;
        EXPECT_NEAR(drawn.height, row.screen.height, 0.01f) << row.amount;
        // Starts as an empty rectangle on the first vertex and grows over the others. Starting
        // from (0, 0) would pull the origin in and spoil rows whose texture part begins at 0.75 or
        // 0.5.
        Rect uv{g.calls[0].vertices[0].uv.x, g.calls[0].vertices[0].uv.y, 0, 0};
        for (auto& v : g.calls[0].vertices) uv = uv.Encapsulate(v.uv);
        EXPECT_NEAR(uv.x, row.uv.x, 1e-5f);
        EXPECT_NEAR(uv.y, row.uv.y, 1e-5f);
        EXPECT_NEAR(uv.width, row.uv.width, 1e-5f);
        EXPECT_NEAR(uv.height, row.uv.height, 1e-5f);
    }
    // Nothing filled means no draw call at all, not a quad of zero width.
    bar->SetFillAmount(0);
    RecordingGraphics empty;
    canvas->Draw(empty);
    EXPECT_TRUE(empty.calls.empty());
}

TEST_F(CanvasDrawTest, FilledImageOnTheSoftwareScreen) {
    auto g = SdlGraphics::CreateHeadless(720, 1280);
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage("Bar", canvas->transform(), {0, 0}, {400, 40});
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.5f);
    g->BeginFrame(Color::Black());
    canvas->Draw(*g);
    g->EndFrame();
    EXPECT_EQ(g->ReadPixel(200, 640), (Color32{255, 255, 255, 255})) << "filled half";
    // Half of the bar ends at x 160 + 200 = 360, so the samples at 355 and 365 lie just on either
    // side of the edge. The background is black, so red alone shows whether the bar was drawn.
    EXPECT_EQ(g->ReadPixel(355, 640), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(g->ReadPixel(365, 640).r, 0) << "empty half";
    EXPECT_EQ(g->ReadPixel(540, 640).r, 0);
}

TEST_F(CanvasDrawTest, TreeDrawsParentsFirstWithGroupAlphaAndMasks) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas->transform(), {0, 0}, {600, 600}, {1, 0, 0, 1});
    MakeImage("Front", canvas->transform(), {0, 0}, {100, 100}, {0, 1, 0, 1});
    // Made after Front but placed under Back, so it must be drawn before Front: the order follows
    // the tree, not creation.
    Image* child = MakeImage("Child", back->transform(), {0, 0}, {200, 200}, {0, 0, 1, 1});
    back->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    child->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    back->gameObject()->AddComponent<RectMask2D>();
    Image* hidden = MakeImage("Hidden", canvas->transform(), {0, 0}, {10, 10});
    hidden->gameObject()->SetActive(false);
    Image* off = MakeImage("Off", canvas->transform(), {0, 0}, {10, 10});
    off->SetEnabled(false);

    RecordingGraphics g;
    canvas->Draw(g);
    // Back, Child and Front. The inactive object and the disabled image add no calls.
    ASSERT_EQ(g.calls.size(), 3u);
    Color colors[3];
    for (int i = 0; i < 3; ++i) colors[i] = g.calls[i].vertices[0].color;
    EXPECT_EQ(colors[0], (Color{1, 0, 0, 0.5f})) << "back, under its group";
    // The child is under both groups, so its alpha is 0.5 * 0.5 = 0.25.
    EXPECT_EQ(colors[1], (Color{0, 0, 1, 0.25f})) << "its child next, groups multiplied";
    EXPECT_EQ(colors[2], (Color{0, 1, 0, 1})) << "the later sibling last";
    ASSERT_TRUE(g.calls[1].clip.has_value());
    // The mask covers Back's 600 x 600 square around (360, 640), which puts its corner at (60,
    // 340).
    EXPECT_EQ(*g.calls[1].clip, (Rect{60, 340, 600, 600})) << "the child is clipped by its masked parent";
    EXPECT_FALSE(g.calls[2].clip.has_value());
    // A clip opened for the masked subtree must be closed again, or it would cut later siblings
    // such as Front.
    EXPECT_EQ(g.openClips(), 0);

    // A group at alpha 0 draws nothing below it.
    back->gameObject()->GetComponent<CanvasGroup>()->SetAlpha(0);
    RecordingGraphics g2;
    canvas->Draw(g2);
    // Only Front is left, since Child goes along with Back.
    EXPECT_EQ(g2.calls.size(), 1u);
}

TEST_F(CanvasDrawTest, ImagesFollowScaleRotationAndAspect) {
    // 1.5 times the reference size both ways, so one unit of layout becomes 1.5 screen pixels.
    Input::SetScreenSize(1080, 1920);
    Canvas* canvas = MakeCanvas();
    Image* pic = MakeImage("Pic", canvas->transform(), {0, 0}, {200, 100});
    pic->SetSprite(WhiteSprite(50, 50));
    // A square sprite in a 200 x 100 box is limited by the height, which leaves 100 x 100.
    pic->SetPreserveAspect(true);
    RecordingGraphics g;
    canvas->Draw(g);
    ASSERT_EQ(g.calls.size(), 1u);
    Rect drawn = RecordingGraphics::Bounds(g.calls[0]);
    // 100 x 100 of reference pixels at 1.5 screen pixels each, centred.
    EXPECT_NEAR(drawn.width, 150, 0.01f);
    EXPECT_NEAR(drawn.height, 150, 0.01f);
    EXPECT_NEAR(drawn.center().x, 540, 0.01f);

    pic->SetPreserveAspect(false);
    pic->transform()->SetLocalScale({2, 2, 1});
    // Without the aspect rule the box is 200 x 100, doubled by its scale and multiplied by 1.5 to
    // 600 x 300. The quarter turn swaps the sides, so the bounds are 300 wide and 600 high.
    pic->transform()->SetLocalRotation(90);
    RecordingGraphics turned;
    canvas->Draw(turned);
    drawn = RecordingGraphics::Bounds(turned.calls[0]);
    EXPECT_NEAR(drawn.width, 300, 0.01f);
    EXPECT_NEAR(drawn.height, 600, 0.01f);

    pic->SetSprite(WhiteSprite(300, 120));
    pic->SetNativeSize();
    // The native size is the sprite's own pixel size in layout units; the local scale of 2 and the
    // screen factor of 1.5 do not enter into it.
    EXPECT_EQ(static_cast<RectTransform*>(pic->transform())->sizeDelta(), (Vector2{300, 120}));
}

} // namespace
} // namespace eng::test
