/*
 * Loads sprites from PNG and SVG files, emoji and built-in shape names, and checks size,
 * orientation, colour and transparency through their pixels. A temporary asset folder is the
 * resource root during each test, so file paths are relative to it, while shapes and emoji load
 * without a file there. Failed loads must return null and log a reason. The last test follows
 * edited pixels from a cloned sprite to the screen.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/render/RenderWorld.h"

namespace eng::test {
namespace {

class SpriteLoadTest : public RenderWorld {
protected:
    // Built after the base fixture and destroyed before it, so the old resource root is back
    // before the world is torn down.
    TempAssets assets;
};

TEST_F(SpriteLoadTest, PngLoadsWithItsBottomRowFirst) {
    // 3 x 2: top row red, bottom row blue, the top-right pixel see-through.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Surface rows run from the top and may be padded, so they are stepped by pitch and
            // not by width.
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = y == 0 ? 255 : 0;
            p[1] = 0;
            p[2] = y == 0 ? 0 : 255;
            p[3] = (y == 0 && x == 2) ? 0 : 255;
        }
    // IMG_SavePNG does not create missing folders.
    std::filesystem::create_directories(assets.File("pics"));
    ASSERT_EQ(IMG_SavePNG(s, assets.File("pics/tiny.png").c_str()), 0);
    SDL_FreeSurface(s);

    auto sprite = Resources::Load<Sprite>("pics/tiny.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 2);
    // The file's last row, blue, becomes sprite row 0, and its first row, red, becomes row 1.
    EXPECT_EQ(sprite->GetPixel(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(sprite->GetPixel(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(sprite->GetPixel(2, 1).a, 0);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->path(), "pics/tiny.png");
    // Compares pointers: loading the same path again yields the same sprite object.
    EXPECT_EQ(Resources::Load<Sprite>("pics/tiny.png"), sprite) << "cached";
    auto bare = Resources::Load<Sprite>("pics/tiny");
    ASSERT_NE(bare, nullptr) << "found without its extension";
    EXPECT_EQ(bare->width(), 3);
}

TEST_F(SpriteLoadTest, SvgIsDrawnAtItsIntrinsicSize) {
    assets.Write("pics/flag.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
        <rect width="40" height="10" fill="#ff0000"/><rect y="10" width="40" height="10" fill="#0000ff"/></svg>)");
    assets.Write("pics/box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 60">
        <circle cx="15" cy="30" r="10" fill="#00ff00"/></svg>)");
    // The flag states its width and height, while the box has only a viewBox, whose 30 by 60
    // becomes its size.
    auto flag = Resources::Load<Sprite>("pics/flag.svg");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->width(), 40);
    EXPECT_EQ(flag->height(), 20);
    // SVG y runs downwards, so the red band at y 0 to 10 fills sprite rows 10 to 19.
    EXPECT_EQ(flag->GetPixel(5, 15), (Color32{255, 0, 0, 255})) << "the SVG's top is the sprite's top";
    EXPECT_EQ(flag->GetPixel(5, 3), (Color32{0, 0, 255, 255}));

    auto box = Resources::Load<Sprite>("pics/box.svg");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width(), 30);
    EXPECT_EQ(box->height(), 60);
    EXPECT_EQ(box->GetPixel(15, 30), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(box->GetPixel(1, 1).a, 0);
}

TEST_F(SpriteLoadTest, EmojiIsACroppedColourPicture) {
    auto rabbit = Resources::Load<Sprite>("emoji:🐰");
    ASSERT_NE(rabbit, nullptr) << "needs fonts-noto-color-emoji";
    EXPECT_GT(rabbit->width(), 60);
    EXPECT_GT(rabbit->height(), 60);
    EXPECT_LE(rabbit->width(), 140);
    EXPECT_FLOAT_EQ(rabbit->pixelsPerUnit(), 128);
    // Grey and white have equal red and blue, so a gap of over 40 in a nearly opaque pixel proves
    // colour. A visible pixel in column 0 proves there is no empty margin on the left.
    bool colour = false, leftEdge = false;
    for (int y = 0; y < rabbit->height(); ++y) {
        leftEdge = leftEdge || rabbit->GetPixel(0, y).a > 0;
        for (int x = 0; x < rabbit->width(); ++x) {
            Color32 c = rabbit->GetPixel(x, y);
            colour = colour || (c.a > 200 && std::abs(c.r - c.b) > 40);
        }
    }
    EXPECT_TRUE(colour) << "the pink ears, not a plain white glyph";
    EXPECT_TRUE(leftEdge) << "cropped to the glyph";
}

TEST_F(SpriteLoadTest, ShapesAreWhiteAndShaped) {
    struct Row {
        const char* name;
        Vector2 solid;  // points as fractions of the picture
        Vector2 clear;
    };
    // Fractions count from the lower-left corner. The square fills its whole picture and has no
    // clear point, which the -1 marks.
    const Row rows[] = {
        {"circle", {0.5f, 0.5f}, {0.02f, 0.02f}},   {"softcircle", {0.5f, 0.5f}, {0.02f, 0.98f}},
        {"square", {0.01f, 0.99f}, {-1, -1}},       {"rounded", {0.1f, 0.5f}, {0.01f, 0.01f}},
        {"triangle", {0.5f, 0.1f}, {0.1f, 0.9f}},   {"diamond", {0.5f, 0.9f}, {0.1f, 0.1f}},
        {"hexagon", {0.5f, 0.95f}, {0.02f, 0.98f}}, {"ring", {0.5f, 0.95f}, {0.5f, 0.5f}},
        {"star", {0.5f, 0.5f}, {0.5f, 0.1f}},       {"heart", {0.5f, 0.5f}, {0.5f, 0.97f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = Shape(row.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width(), 128);
        EXPECT_EQ(s->worldSize(), Vector2(1, 1)) << "one unit, scaled by the transform";
        // Multiplying by 127 maps 0 to 1 onto the valid indices 0 to 127; 0.99 becomes 125.
        auto at = [&](Vector2 f) { return s->GetPixel(static_cast<int>(f.x * 127), static_cast<int>(f.y * 127)); };
        EXPECT_GT(at(row.solid).a, 200);
        // White shapes take on the renderer's colour unchanged when tinted.
        EXPECT_EQ(at(row.solid).r, 255);
        if (row.clear.x >= 0) {
            EXPECT_LT(at(row.clear).a, 30);
        }
    }
}

TEST_F(SpriteLoadTest, PanelHasItsOwnProportionsAndRoundCornersOfTheGivenRadius) {
    // The numbers are width, height and corner radius in pixels.
    auto s = Resources::Load<Sprite>("shape:panel:400:100:30");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), 400);
    EXPECT_EQ(s->height(), 100);
    // The corner's circle is centred at (30, 30), and (2, 2) is about 40 pixels away, beyond the
    // radius of 30.
    EXPECT_LT(s->GetPixel(2, 2).a, 30) << "corner cut";
    EXPECT_GT(s->GetPixel(30, 2).a, 200) << "straight edge just past the corner's radius";
    EXPECT_GT(s->GetPixel(200, 50).a, 200);
    auto pill = Resources::Load<Sprite>("shape:panel:300:80:999");
    ASSERT_NE(pill, nullptr);
    // With the radius clamped to 40, (8, 8) is about 45 pixels from the circle's centre at (40,
    // 40) and so outside.
    EXPECT_LT(pill->GetPixel(8, 8).a, 30) << "radius clamped to half the height: round ends";
    EXPECT_GT(pill->GetPixel(40, 40).a, 200);
}

TEST_F(SpriteLoadTest, BadSpritesAreNullWithAReason) {
    LogCapture log;
    // These files exist but hold unusable content, so the failure comes from decoding and not from
    // the lookup.
    assets.Write("pics/bad.png", "this is not a png");
    assets.Write("pics/bad.svg", "<svg");
    struct Row {
        const char* path;
        const char* logged;
    };
    // A path leading out of the root is refused, and a panel needs numeric sizes above zero.
    const Row rows[] = {
        {"pics/missing.png", "Asset not found"}, {"pics/bad.png", "cannot be read"}, {"pics/bad.svg", "SVG"},
        {"shape:blob", "Unknown shape 'blob'"},  {"emoji:", "needs a character"},    {"../escape.png", "refused"},
        {"shape:panel:10:x:2", "is not panel"},  {"shape:panel:0:10:2", "is not panel"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Resources::Load<Sprite>(row.path), nullptr) << row.path;
        EXPECT_TRUE(log.Contains(row.logged)) << row.path;
    }
}

TEST_F(SpriteLoadTest, EditedPixelsReachTheScreenOnceMarked) {
    MakeCamera();
    // Shapes are shared through the cache, so the clone, with a texture of its own, is what gets
    // edited.
    auto sprite = Shape("square")->Clone();
    EXPECT_NE(sprite->textureId(), Shape("square")->textureId());
    SpriteRenderer* sr = MakeSprite("edited", {0, 0, 0}, sprite, {1, 0, 0, 1});
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().ReadPixel(360, 640), (Color32{255, 0, 0, 255}));

    // Clear the middle of the picture, as an eraser would.
    for (int y = 54; y < 74; ++y)
        for (int x = 54; x < 74; ++x) sprite->SetPixel(x, y, {0, 0, 0, 0});
    // Marking once after the whole batch makes the next frame show it. Pixels 54 to 73 of 128
    // cover about x 352 to 368 on screen, so the centre shows the black background while x = 320
    // stays red.
    sprite->MarkPixelsChanged();
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().ReadPixel(360, 640), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(RenderSystem::Get().ReadPixel(320, 640), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Shape("square")->GetPixel(64, 64).a, 255) << "the shared sprite is untouched";

    LogCapture log;
    // A 4 x 4 picture needs 64 bytes. With 10 the sprite becomes empty instead of keeping its old
    // pixels, and the frame below must run with it.
    sprite->SetPixels(4, 4, std::vector<uint8_t>(10));
    EXPECT_TRUE(sprite->empty());
    EXPECT_TRUE(log.Contains("do not make a 4x4"));
    EXPECT_FALSE(sr->HasContent());
    Frames(1);
}

} // namespace
} // namespace eng::test
