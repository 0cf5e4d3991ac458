#include <SDL.h>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/render/RenderWorld.h"

namespace eng::test {
namespace {

// The window path on SDL's dummy video driver: frames are drawn straight to the window, and
// read back by replaying the last frame shown.
class WindowOutputTest : public RenderWorld {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        m_window = SDL_CreateWindow("test", 0, 0, 360, 640, SDL_WINDOW_HIDDEN);
        if (!m_window) GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    void TearDown() override {
        // The renderer made for the window goes before the window does.
        if (RenderSystem* s = RenderSystem::Find()) s->UseHeadless(720, 1280);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* m_window = nullptr;
};

TEST_F(WindowOutputTest, DrawsIntoTheWindowAtItsSize) {
    RenderSystem& rs = RenderSystem::Get();
    ASSERT_TRUE(rs.UseWindow(m_window));
    EXPECT_FALSE(rs.headless());
    EXPECT_EQ(rs.ScreenSize(), Vector2(360, 640));
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 50);
    MakeSprite("square", {1, 2, 0}, Shape("square"), {1, 0, 0, 1});  // centre (230, 420), 50 px
    Frames(2);
    EXPECT_EQ(rs.ReadPixel(230, 420), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(rs.ReadPixel(180, 420), (Color32{0, 0, 255, 255}));
    TempAssets dir;
    EXPECT_TRUE(rs.SaveScreenshot(dir.File("window.png")));
    EXPECT_FALSE(rs.UseWindow(nullptr));
    EXPECT_FALSE(rs.headless()) << "a refused window keeps the output";
}

// A frame that would look exactly like the last one shown is not drawn; every kind of change
// to what is drawn is, and reading the screen after quiet frames still finds the last picture.
TEST_F(WindowOutputTest, OnlyFramesThatLookDifferentAreShown) {
    RenderSystem& rs = RenderSystem::Get();
    ASSERT_TRUE(rs.UseWindow(m_window));
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 1, 1});
    SpriteRenderer* square = MakeSprite("square", {1, 2, 0}, Shape("square"), {1, 0, 0, 1});
    SpriteRenderer* circle = MakeSprite("circle", {-2, -2, 0}, Shape("circle"), {0, 1, 0, 1});
    Frames(2);
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool shown;
    };
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"a setter that changes nothing", [&] { square->SetColor({1, 0, 0, 1}); }, false},
        {"colour", [&] { square->SetColor({1, 1, 0, 1}); }, true},
        {"see-through", [&] { square->SetColor({1, 1, 0, 0.5f}); }, true},
        {"opaque again", [&] { square->SetColor({1, 1, 0, 1}); }, true},
        {"position", [&] { square->transform()->SetPosition({1.01f, 2, 0}); }, true},
        {"rotation", [&] { square->transform()->SetRotation(3); }, true},
        {"sprite", [&] { circle->SetSprite(Shape("star")); }, true},
        {"draw order", [&] { square->SetSortingOrder(5); }, true},
        {"hidden", [&] { circle->gameObject()->SetActive(false); }, true},
        {"background", [&] { cam->SetBackgroundColor({0, 0, 0.8f, 1}); }, true},
        {"window lost its content", [&] { rs.Invalidate(); }, true},
        {"nothing again", [] {}, false},
    };
    for (const Change& c : changes) {
        uint64_t before = rs.presentedFrames();
        c.apply();
        Frames(1);
        EXPECT_EQ(rs.presentedFrames() - before, c.shown ? 1u : 0u) << c.what;
        EXPECT_EQ(rs.lastFrameChanged(), c.shown) << c.what;
        before = rs.presentedFrames();
        Frames(3);
        EXPECT_EQ(rs.presentedFrames(), before) << c.what << ": quiet frames after it";
    }
    // The square is yellow at (1.01, 2) on a dark blue background: what the last shown frame holds.
    EXPECT_EQ(rs.ReadPixel(230, 420), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(rs.ReadPixel(20, 20), (Color32{0, 0, 204, 255}));
}

} // namespace
} // namespace eng::test
