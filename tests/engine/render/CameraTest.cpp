/*
 * Checks how a camera maps between screen pixels and world units, which camera counts as main, and
 * when renderers are visible. The tests place cameras and sprites through the RenderWorld fixture
 * and compare results with values worked out from screen size and orthographic size.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/RenderWorld.h"

namespace eng::test {
namespace {

using CameraTest = RenderWorld;

// Compares axis by axis, so the tolerance applies to each coordinate and not to the distance
// between the points.
void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWaysAtEveryAspect) {
    struct Row {
        int width, height;
        Vector3 cameraAt;
        float rotation;
        float size;
    };
    const Row rows[] = {
        {720, 1280, {0, 0, -10}, 0, 6.4f},
        {720, 1280, {3, -2, -10}, 0, 6.4f},
        {1080, 1920, {0, 0, -10}, 0, 6.4f},
        {1280, 720, {1, 1, -10}, 0, 6.4f},
        {720, 1280, {2, 5, -10}, 30, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height) + " rot " + std::to_string(row.rotation));
        // Each row starts afresh, and the screen size is set before the camera is made.
        Restart();
        RenderSystem::Get().UseHeadless(row.width, row.height);
        Camera* cam = MakeCamera(row.cameraAt);
        cam->transform()->SetRotation(row.rotation);
        cam->SetOrthographicSize(row.size);
        // The orthographic size is half the view's height. With 1280 pixels and size 6.4 this is
        // 1280 / 12.8 = 100 pixels per unit.
        float ppu = row.height / (2 * row.size);
        EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), ppu);

        // The camera's position is the centre of the screen; the screen is 2 * size high.
        ExpectNear(cam->WorldToScreenPoint(row.cameraAt), {row.width / 2.0f, row.height / 2.0f, 0}, 1e-3f, "centre");
        Rect view = cam->ViewBounds();
        // An upright box around a turned screen is larger than the screen and has other corners,
        // so these checks hold only without rotation. For 720x1280 at size 6.4 the view is 12.8
        // high and 7.2 wide.
        if (row.rotation == 0) {
            EXPECT_NEAR(view.height, 2 * row.size, 1e-4f);
            EXPECT_NEAR(view.width, 2 * row.size * row.width / row.height, 1e-4f);
            ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {view.xMin(), view.yMin(), 0}, 1e-4f, "lower-left corner");
        }
        // Takes two opposite corners and a point between them. The z of 10 is the distance from
        // the camera at z -10 to the plane z 0.
        for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{row.width * 0.17f, row.height * 0.77f, 10}, Vector3{float(row.width), float(row.height), 10}}) {
            Vector3 world = cam->ScreenToWorldPoint(screen);
            ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-3f, "round trip");
            EXPECT_TRUE(view.Contains(world.xy())) << world.x << ", " << world.y;
        }
        // One world unit is ppu pixels in the camera's own direction.
        Vector3 a = cam->WorldToScreenPoint({0, 0, 0}), b = cam->WorldToScreenPoint({1, 0, 0});
        // Uses the length and not the x difference, because a rotated camera sees the world's x
        // axis at an angle.
        EXPECT_NEAR((b - a).xy().Length(), ppu, 1e-3f);
    }
}

TEST_F(CameraTest, ReferenceScreenShowsOneHundredPixelsPerUnitAroundTheOrigin) {
    Camera* cam = MakeCamera();
    // On a 720x1280 screen the centre is (360, 640), so x is 360 + 1 * 100 and y is 640 + 2 * 100.
    // Screen y grows upwards, and z is the depth from the camera.
    ExpectNear(cam->WorldToScreenPoint({1, 2, 0}), {460, 840, 10}, 1e-3f, "a point right and up");
    ExpectNear(cam->ScreenToWorldPoint({0, 1280, 10}), {-3.6f, 6.4f, 0}, 1e-4f, "upper-left corner");
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, -10}, Color::Black(), "First");
    Camera* second = MakeCamera({5, 0, -10}, Color::Black(), "Second");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    // Enabling a camera again puts it behind those already enabled, so the order is that of
    // enabling and not of creation.
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the object takes its camera out just as disabling the component does.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    Destroy(first->gameObject());
    // Gives the destroy a frame to take effect. The other camera's object is still inactive, so no
    // main camera is left.
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, VisibilityFollowsAnyEnabledCamera) {
    Camera* left = MakeCamera({0, 0, -10}, Color::Black(), "Left");
    // Far enough from the left camera that the views do not overlap; a sprite at x 50 is in
    // neither.
    Camera* right = MakeCamera({100, 0, -10}, Color::Black(), "Right");
    SpriteRenderer* nearLeft = MakeSprite("A", {3, 0, 0}, Shape("square"));
    SpriteRenderer* nearRight = MakeSprite("B", {100, 6, 0}, Shape("square"));
    SpriteRenderer* nowhere = MakeSprite("C", {50, 0, 0}, Shape("square"));
    EXPECT_TRUE(left->IsVisible(*nearLeft));
    EXPECT_FALSE(left->IsVisible(*nearRight));
    // The renderer's own isVisible asks about all enabled cameras, so it is true although the left
    // one does not see this sprite.
    EXPECT_TRUE(nearRight->isVisible());
    EXPECT_FALSE(nowhere->isVisible());

    // Partly inside the view is visible; hidden, disabled or empty renderers are not.
    nowhere->transform()->SetPosition({4.0f, 0, 0});
    EXPECT_TRUE(nowhere->isVisible());
    nowhere->SetEnabled(false);
    EXPECT_FALSE(nowhere->isVisible());
    nearLeft->SetSprite(nullptr);
    EXPECT_FALSE(nearLeft->isVisible());
    // Only this camera saw the sprite at x 100, and a disabled camera no longer counts.
    right->SetEnabled(false);
    EXPECT_FALSE(nearRight->isVisible());
}

} // namespace
} // namespace eng::test
