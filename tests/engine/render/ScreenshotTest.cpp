/*
 * Renders small scenes with the software backend and compares single pixels with colours worked
 * out by hand. The fixture places one camera so that a world unit covers 100 pixels, which turns
 * world positions directly into probe positions. Tests build a scene, run a frame and only then
 * read pixels, since a read returns the last picture drawn. Sprites, lines, text, particles,
 * overlay passes and saved screenshots are covered, and a final test checks that a picture as
 * large as the screen is not distorted.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderWorld.h"

namespace eng::test {
namespace {

// Drawn by the software backend and read back pixel by pixel: where a thing is drawn it
// shows its colour, everywhere else the camera's background stays.
class ScreenshotTest : public RenderWorld {
protected:
    static constexpr Color Background{0.2f, 0.4f, 0.6f, 1};
    // The same colour in bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153.
    static constexpr Color32 Bg{51, 102, 153, 255};
    static constexpr Color32 Red{255, 0, 0, 255};
    static constexpr Color32 Green{0, 255, 0, 255};

    // With this camera the world origin is at pixel (360, 640), and a point (x, y) is at (360 +
    // 100x, 640 + 100y), with y counted upwards from the bottom.
    ScreenshotTest() { MakeCamera({0, 0, -10}, Background); }

    Color32 At(int x, int y) { return RenderSystem::Get().ReadPixel(x, y); }

    // Left half (or bottom half) red, the other half green: 4 x 2 pixels, half a unit high.
    static std::shared_ptr<Sprite> Halves(bool leftRight) {
        std::vector<uint8_t> px;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                // Row 0 is the bottom row of a sprite, so y == 0 makes the lower half red.
                bool red = leftRight ? x < 2 : y == 0;
                px.insert(px.end(), {uint8_t(red ? 255 : 0), uint8_t(red ? 0 : 255), 0, 255});
            }
        // At 4 pixels per unit, the 4 x 2 picture measures 1 by 0.5 units.
        return std::make_shared<Sprite>(4, 2, std::move(px), 4.0f);
    }
};

::testing::AssertionResult Near(Color32 a, Color32 b, int tol = 2) {
    // Channels are compared one by one, alpha included, and the tolerance absorbs rounding from
    // blending and scaling.
    if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol && std::abs(a.a - b.a) <= tol)
        return ::testing::AssertionSuccess();
    // The casts matter: a stream would print byte channels as characters instead of numbers.
    return ::testing::AssertionFailure() << "(" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a) << ") vs (" << int(b.r)
                                         << "," << int(b.g) << "," << int(b.b) << "," << int(b.a) << ")";
}

TEST_F(ScreenshotTest, SpritesCoverTheirPixelsAndOnlyThose) {
    // One unit square at (1, 2): screen pixels x 410..510, y 790..890.
    MakeSprite("square", {1, 2, 0}, Shape("square"), {1, 0, 0, 1});
    // Turned 45 degrees at (-2, -3): a diamond around (160, 340) reaching 70 px out.
    MakeSprite("diamond", {-2, -3, 0}, Shape("square"), {1, 0, 0, 1})->transform()->SetRotation(45);
    // Half transparent red over the background.
    MakeSprite("glass", {-2, 3, 0}, Shape("square"), {1, 0, 0, 0.5f});
    Frames(1);

    struct Probe {
        int x, y;
        Color32 expected;
        const char* what;
    };
    // The diamond's half diagonal is 50 times the root of 2, about 70 pixels, so points 60 away
    // along an axis are inside. The point 45 right and 45 up is outside, as 45 + 45 exceeds 70,
    // yet an unturned square would cover it. Half red over the background gives (255 + 51) / 2 =
    // 153 for red, 102 / 2 = 51 for green and 153 / 2, about 77, for blue.
    const Probe probes[] = {
        {460, 840, Red, "square centre"},
        {413, 793, Red, "inside the square's lower-left corner"},
        {406, 840, Bg, "left of the square"},
        {460, 894, Bg, "above the square"},
        {360, 640, Bg, "screen centre"},
        {160 + 60, 340, Red, "diamond's right point"},
        {160, 340 - 60, Red, "diamond's lower point"},
        {160 + 45, 340 + 45, Bg, "where an unturned square would be"},
        {160, 940, Color32{153, 51, 77, 255}, "half red over the background"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(At(p.x, p.y), p.expected)) << p.what;
}

TEST_F(ScreenshotTest, FlipsAndNegativeScaleMirrorThePicture) {
    struct Row {
        const char* what;
        bool leftRight, flipX, flipY;
        Vector3 scale;
        Color32 first, second;  // left then right, or bottom then top
    };
    const Row rows[] = {
        {"plain", true, false, false, {1, 1, 1}, Red, Green},
        {"flipX", true, true, false, {1, 1, 1}, Green, Red},
        {"negative x scale", true, false, false, {-1, 1, 1}, Green, Red},
        {"flipX undoes negative scale", true, true, false, {-1, 1, 1}, Red, Green},
        {"plain vertical", false, false, false, {1, 1, 1}, Red, Green},
        {"flipY", false, false, true, {1, 1, 1}, Green, Red},
        {"negative y scale", false, false, false, {1, -1, 1}, Green, Red},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts over and repeats the fixture's set-up of screen and camera, so its
        // picture shows just its own sprite.
        Restart();
        RenderSystem::Get().UseHeadless(720, 1280);
        MakeCamera({0, 0, -10}, Background);
        SpriteRenderer* sr = MakeSprite("halves", {0, 0, 0}, Halves(row.leftRight));
        sr->SetFlipX(row.flipX);
        sr->SetFlipY(row.flipY);
        sr->transform()->SetLocalScale(row.scale);
        Frames(1);
        // The sprite is 100 x 50 pixels around the screen centre.
        if (row.leftRight) {
            // The sprite spans x 310 to 410, so 335 and 385 are the middles of its left and right
            // halves.
            EXPECT_TRUE(Near(At(335, 640), row.first));
            EXPECT_TRUE(Near(At(385, 640), row.second));
        } else {
            // The sprite spans y 615 to 665 and changes colour at 640, which puts 628 in the lower
            // half and 652 in the upper.
            EXPECT_TRUE(Near(At(360, 628), row.first));
            EXPECT_TRUE(Near(At(360, 652), row.second));
        }
        // Five pixels above the top edge, so this also catches a sprite drawn too tall.
        EXPECT_TRUE(Near(At(360, 670), Bg));
    }
}

TEST_F(ScreenshotTest, LinesAreSolidAlongTheirLengthAndAtJoints) {
    auto* line = Make("Line")->AddComponent<LineRenderer>();
    // Through (-2, 4) -> (0, 4) -> (0, 2): screen (160, 1040) -> (360, 1040) -> (360, 840), 40 px wide.
    line->SetPositions({{-2, 4}, {0, 4}, {0, 2}});
    line->SetWidth(0.4f);
    line->SetColor({1, 1, 1, 1});
    // A second line given in its object's coordinates follows the object.
    GameObject* holder = Make("Holder");
    // The holder's centre is at pixel (360, 240), so its line runs from x 260 to 460.
    holder->transform()->SetPosition({0, -4, 0});
    auto* local = holder->AddComponent<LineRenderer>();
    local->SetPositions({{-1, 0}, {1, 0}});
    local->SetWidth(0.2f);
    local->SetColor({1, 0, 0, 1});
    Frames(1);

    // The first segment covers y 1020 to 1060, so 1064 is just beside it. The corner probe lies 15
    // pixels right of and 15 above the joint, past the ends of both segments. That is about 21
    // pixels from the joint, more than the half width of 20, so a round join would not reach it
    // either.
    const Color32 white{255, 255, 255, 255};
    EXPECT_TRUE(Near(At(200, 1040), white)) << "first segment";
    EXPECT_TRUE(Near(At(200, 1064), Bg)) << "beside the first segment";
    EXPECT_TRUE(Near(At(360, 900), white)) << "second segment";
    EXPECT_TRUE(Near(At(375, 1055), white)) << "outer corner of the joint is filled";
    EXPECT_TRUE(Near(At(360, 240), Red)) << "local line at the object's place";
    EXPECT_TRUE(Near(At(360, 640), Bg)) << "not at the origin";
    EXPECT_TRUE(Near(At(480, 240), Bg)) << "past the local line's end";
}

TEST_F(ScreenshotTest, TextDrawsInsideItsBoundsOnly) {
    GameObject* go = Make("Label");
    go->transform()->SetPosition({0, -3, 0});
    auto* text = go->AddComponent<TextMesh>();
    text->SetText("HH");
    text->SetFontSize(96);
    text->SetColor({1, 1, 1, 1});
    text->SetAnchor(TextAnchor::MiddleCenter);
    Frames(1);

    Camera* cam = Camera::main();
    Rect b = text->bounds();
    // Bounds are in world units and have to be turned into pixels before they can be compared with
    // what was drawn.
    Vector3 lo = cam->WorldToScreenPoint({b.xMin(), b.yMin(), 0}), hi = cam->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
    int inked = 0, outside = 0;
    // Samples every second pixel, starting 6 pixels outside the bounds so that ink spilling over
    // an edge is noticed.
    for (int y = static_cast<int>(lo.y) - 6; y <= static_cast<int>(hi.y) + 6; y += 2)
        for (int x = static_cast<int>(lo.x) - 6; x <= static_cast<int>(hi.x) + 6; x += 2) {
            // The wider tolerance of 8 keeps very faint edge pixels from counting as ink.
            bool drawn = !Near(At(x, y), Bg, 8);
            // One pixel of slack allows for bounds that fall between whole pixels.
            bool inside = x >= lo.x - 1 && x <= hi.x + 1 && y >= lo.y - 1 && y <= hi.y + 1;
            if (drawn && inside) ++inked;
            if (drawn && !inside) ++outside;
        }
    // Needed beside the next check, which a blank screen would also pass.
    EXPECT_GT(inked, 50);
    EXPECT_EQ(outside, 0);
    // The block is centred on its position.
    EXPECT_NEAR((lo.x + hi.x) / 2, 360, 1);
    EXPECT_NEAR((lo.y + hi.y) / 2, 340, 1);
}

TEST_F(ScreenshotTest, ParticlesDrawWhereTheyAre) {
    GameObject* go = Make("Sparks");
    go->transform()->SetPosition({2, -5, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    // The fields can be set on an active object here because no step has run yet; the burst is
    // emitted in the frame below.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 20}};
    ps->startSpeed = 0;
    ps->startSize = 0.6f;
    ps->startColor = {1, 1, 0, 1};
    Frames(1);
    // The object at (2, -5) maps to pixel (560, 140). A size of 0.6 gives a radius of 30 pixels,
    // so the probe 60 pixels higher is well clear.
    Color32 centre = At(560, 140);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.b, 60) << "yellow, not the blue background";
    EXPECT_TRUE(Near(At(560, 200), Bg)) << "beyond the particle's radius";
}

TEST_F(ScreenshotTest, OverlayPassesDrawAfterTheWorldInOrder) {
    MakeSprite("under", {-3, -6, 0}, Shape("square"), {1, 0, 0, 1});  // screen (60, 40)
    RenderSystem& rs = RenderSystem::Get();
    // Overlay rectangles are given in screen pixels from the lower-left corner, the same axes that
    // ReadPixel uses.
    rs.AddOverlayPass([](Graphics& g) { g.FillRect({0, 0, 100, 100}, {0, 1, 0, 1}); });
    rs.AddOverlayPass([](Graphics& g) { g.FillRect({50, 50, 100, 100}, {1, 1, 1, 1}); });
    // Added third but drawn first because of its order of -1; passes of equal order run in the
    // order they were added.
    rs.AddOverlayPass([](Graphics& g) { g.FillRect({0, 0, 30, 30}, {1, 0, 0, 1}); }, -1);
    // The returned number identifies the pass and is needed to remove it later.
    int clipped = rs.AddOverlayPass([](Graphics& g) {
        g.PushClip({600, 0, 50, 50});
        g.PushClip({620, 0, 100, 100});  // nested: only 620..650 remains
        // The fill reaches from x 550 to 750, but only the overlap of both clips, 620 to 650,
        // receives colour.
        g.FillRect({550, 0, 200, 200}, {1, 1, 0, 1});
        g.PopClip();
        g.PopClip();
        g.FillRect({700, 1200, 20, 20}, {1, 1, 0, 1});
    });
    Frames(1);
    EXPECT_TRUE(Near(At(10, 10), Green)) << "the lower order drew first and was covered";
    EXPECT_TRUE(Near(At(60, 40), Green)) << "overlays cover the world";
    EXPECT_TRUE(Near(At(75, 75), (Color32{255, 255, 255, 255}))) << "the later pass covers the earlier";
    EXPECT_TRUE(Near(At(630, 20), (Color32{255, 255, 0, 255}))) << "inside both clips";
    EXPECT_TRUE(Near(At(610, 20), Bg)) << "inside the outer clip only";
    EXPECT_TRUE(Near(At(660, 20), Bg)) << "outside the clips";
    EXPECT_TRUE(Near(At(710, 1210), (Color32{255, 255, 0, 255}))) << "no clip after popping";

    // Other passes stay registered; this one's yellow has to vanish in the next frame.
    rs.RemoveOverlayPass(clipped);
    Frames(1);
    EXPECT_TRUE(Near(At(630, 20), Bg));
}

TEST_F(ScreenshotTest, ScreenshotIsAPngOfTheLastFrame) {
    MakeSprite("square", {1, 2, 0}, Shape("square"), {1, 0, 0, 1});
    Frames(1);
    TempAssets dir;
    std::string file = dir.File("shot.png");
    ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting fixes the byte order as red, green, blue, alpha, whatever format the loader
    // chose, so the bytes can be read directly below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is no longer needed, and freeing it before the assertion avoids a leak if the
    // conversion failed.
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 720);
    EXPECT_EQ(rgba->h, 1280);
    auto pixel = [&](int x, int y) {  // PNG rows run from the top
        // Flips y to the test's bottom-up axis: y = 840 reads row 439. Rows are stepped by pitch
        // because a surface may pad them.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + (1279 - y) * rgba->pitch + x * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(pixel(460, 840), Red));
    EXPECT_TRUE(Near(pixel(100, 100), Bg));
    SDL_FreeSurface(rgba);

    // The parent folders do not exist, so saving has to return false and log a message rather than
    // report success.
    LogCapture log;
    EXPECT_FALSE(RenderSystem::Get().SaveScreenshot(dir.File("no/such/dir/shot.png")));
    EXPECT_TRUE(log.Contains("not written"));
}

TEST_F(ScreenshotTest, WithoutDrawingEveryFrameAScreenshotStillShowsTheScene) {
    RenderSystem& rs = RenderSystem::Get();
    rs.SetDrawEveryFrame(false);
    SpriteRenderer* sr = MakeSprite("square", {1, 2, 0}, Shape("square"), {1, 0, 0, 1});
    // These frames advance the world without drawing; the picture checked below comes from saving
    // the screenshot.
    Frames(2);
    TempAssets dir;
    ASSERT_TRUE(rs.SaveScreenshot(dir.File("a.png")));
    EXPECT_TRUE(Near(At(460, 840), Red));
    sr->SetColor({0, 1, 0, 1});
    Frames(1);
    // Reading a pixel does not draw, so the old red remains until Render is called explicitly.
    EXPECT_TRUE(Near(At(460, 840), Red)) << "no frame was drawn since";
    rs.Render();
    EXPECT_TRUE(Near(At(460, 840), Green));
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

using LargeSpriteTest = ScreenshotTest;

// A full-screen picture must map its pixels exactly; the software filler sheared the
// lower-right half of such a quad before large quads were tiled.
TEST_F(LargeSpriteTest, AFullScreenPictureKeepsEveryPixelInPlace) {
    std::vector<uint8_t> rgba(720 * 1280 * 4);
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x) {
            // A small block far from the centre shows a shift or shear that a plain picture would
            // hide.
            bool red = x >= 600 && x < 660 && y >= 100 && y < 160;  // near the lower-right corner
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 720 + x) * 4];
            p[0] = red ? 255 : 0, p[1] = 0, p[2] = red ? 0 : 255, p[3] = 255;
        }
    // At the default 100 pixels per unit the picture is 7.2 by 12.8 units, which fills the view
    // with one picture pixel per screen pixel.
    MakeSprite("bg", {0, 0, 0}, std::make_shared<Sprite>(720, 1280, std::move(rgba)));
    Frames(1);
    // The probes sit 10 pixels beyond the left edge at 600 and the upper edge at 160, so a larger
    // displacement there is caught.
    EXPECT_TRUE(Near(At(630, 130), Red)) << "inside the red block";
    EXPECT_TRUE(Near(At(590, 130), Color32{0, 0, 255, 255})) << "left of the block";
    EXPECT_TRUE(Near(At(630, 170), Color32{0, 0, 255, 255})) << "above the block";
}

} // namespace
} // namespace eng::test
