#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/erase/EraseWorld.h"

namespace eng::test {
namespace {

// Drawn by the software backend: the renderer shows what the mask left.
TEST_F(EraseWorld, TheDrawnCoverShowsTheRubbedHole) {
    RenderSystem::Get().UseHeadless(720, 1280);
    GameObject* cam = Make("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
    DestructibleSprite* cover = Cover({0, 0}, 200, 200);
    Frames(1);
    // World (0, 0) is screen (360, 640); a unit is 100 pixels.
    EXPECT_EQ(RenderSystem::Get().ReadPixel(360, 640).r, 200);
    cover->StampSegment({-0.5f, 0}, {0.5f, 0}, Brush{});
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().ReadPixel(360, 640).r, 0) << "the hole shows the background";
    EXPECT_EQ(RenderSystem::Get().ReadPixel(360, 720).r, 200) << "the rest is drawn as before";
    cover->Restore();
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().ReadPixel(360, 640).r, 200);
}

} // namespace
} // namespace eng::test
