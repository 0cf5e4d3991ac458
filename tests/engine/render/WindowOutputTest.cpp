#include <SDL.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/engine/render/RenderWorld.h"

namespace eng::test {
namespace {

// The window path on SDL's dummy video driver: frames go to a target texture that stays
// readable after they are shown.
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

} // namespace
} // namespace eng::test
