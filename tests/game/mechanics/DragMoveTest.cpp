/*
 * Drives a draggable box with a simulated finger and checks its events, its movement and its glide
 * home. A press leads to movement while the finger is down, then to drop, to either click or
 * dragEnd, and last to release. When MoveBack is set, a short wait and a glide follow. Bounds and
 * the home position are taken when the box starts, so a test sets what they depend on before the
 * first frame.
 */
#include "game/mechanics/DragMove.h"

#include "engine/render/Camera.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// The first box has its events recorded and has started before a test begins.
class DragMoveTest : public drag_test::DragWorld {
protected:
    DragMoveTest() {
        drag = MakeDraggable("Box", {0, 0});
        Record(drag);
        Frames(1);
    }

    // A fresh draggable at the origin, started, in place of the last one.
    DragMove* Replace() {
        // The old box goes first, so that a press can't land on it. The new one is not recorded:
        // events and drags tell only of the box made in the constructor.
        engine->DestroyImmediate(drag->gameObject());
        drag = MakeDraggable("Box", {0, 0});
        Frames(1);
        return drag;
    }

    DragMove* drag;
};

TEST_F(DragMoveTest, ATapRaisesPressDropClickReleaseButNoDragEnd) {
    Tap({0.2f, 0.1f});
    EXPECT_EQ(Events(), "press drop click release");
    EXPECT_EQ(At(drag), Vector2(0, 0));

    // The record is emptied because it would otherwise go on from the first tap.
    events.clear();
    drag->EnableDrag = false;
    Tap({0, 0});
    EXPECT_EQ(Events(), "press click release") << "no drop while dragging is off";
}

TEST_F(DragMoveTest, ADragMovesWithTheFingerKeepingItsOffsetAndEndsAsADragNotAClick) {
    Press({0.3f, -0.2f});
    // The press was at (0.3, -0.2), so the finger travels (1, 1) and the box ends at (1, 1), not
    // under the finger at (1.3, 0.8).
    Move({1.3f, 0.8f}, 0.2f);
    EXPECT_TRUE(drag->draged());
    EXPECT_TRUE(drag->mouseMoved());
    EXPECT_NEAR(At(drag).x, 1, 0.011f);
    EXPECT_NEAR(At(drag).y, 1, 0.011f);
    ASSERT_FALSE(drags.empty());
    EXPECT_NEAR(drags.back().x, 1, 0.011f) << "onDrag carries the applied displacement";
    Release();
    EXPECT_EQ(Events(), "press drop dragEnd release");
    EXPECT_FALSE(drag->draged());
    EXPECT_FALSE(drag->mouseMoved());
}

// Both flags compare with the press point and do not remember the way between, so a finger that
// returns ends in a click, with the box back in place.
TEST_F(DragMoveTest, AFingerBackAtItsPressPointCountsAsNotMovedAgain) {
    Press({0, 0});
    Move({1, 0}, 0.1f);
    EXPECT_TRUE(drag->mouseMoved());
    Move({0, 0}, 0.1f);
    EXPECT_FALSE(drag->mouseMoved());
    EXPECT_FALSE(drag->draged());
    Release();
    EXPECT_EQ(Events(), "press drop click release");
    EXPECT_EQ(At(drag), Vector2(0, 0));
}

TEST_F(DragMoveTest, AReleaseAwayFromThePressAfterAnUnmovedHoldIsNoClick) {
    // Frozen: the finger moves, the object does not, and the release is far from the press.
    drag->EnableDrag = false;
    Press({0, 0});
    Move({0.4f, 0}, 0.1f);
    EXPECT_FALSE(drag->draged());
    // The box has not moved, yet the finger lifts 0.4 units from its press, and that makes it a
    // dragEnd. There is no drop because dragging is off.
    Release();
    EXPECT_EQ(Events(), "press dragEnd release");
    EXPECT_EQ(At(drag), Vector2(0, 0));
}

TEST_F(DragMoveTest, AxisLocksAndSpeedShapeTheMovement) {
    struct Row {
        bool moveX, moveY;
        float speed;
        Vector2 moved;
    };
    // The finger always travels (1, 0.5). Speed multiplies that, so 2 gives (2, 1), and a locked
    // axis stays at 0 whatever the speed.
    const Row rows[] = {
        {true, true, 1, {1, 0.5f}},
        {true, false, 1, {1, 0}},
        {false, true, 1, {0, 0.5f}},
        {false, false, 1, {0, 0}},
        {true, true, 2, {2, 1}},
        {true, false, 0.5f, {0.5f, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.moveX << r.moveY << " x" << r.speed);
        Replace();
        drag->moveX = r.moveX;
        drag->moveY = r.moveY;
        drag->DragMoveSpeed = r.speed;
        Press({0, 0});
        Move({1, 0.5f}, 0.1f);
        EXPECT_NEAR(At(drag).x, r.moved.x, 0.011f);
        EXPECT_NEAR(At(drag).y, r.moved.y, 0.011f);
        Release();
    }
}

TEST_F(DragMoveTest, TheCameraViewNarrowsTheBoundsUnlessTheObjectMayLeaveTheScreen) {
    // 720 x 1280 screen, orthographic size 8: the view is 4.5 units either side and 8 up and down.
    auto* cam = Make("Camera")->AddComponent<eng::Camera>();
    cam->SetOrthographicSize(8);
    struct Row {
        const char* name;
        bool canOutScreen;
        Vector2 cameraAt;
        float authoredMaxX, authoredMinY;
        float minX, maxX, minY, maxY;
    };
    // On each side the tighter of the authored bound and the view's edge wins. With the camera at
    // (1, 2) the view reaches from -3.5 to 5.5 across, so the authored 5 holds on the right, and
    // from -6 to 10 in height.
    const Row rows[] = {
        {"view", false, {0, 0}, 5, -15, -4.5f, 4.5f, -8, 8},
        {"authored bounds inside the view", false, {0, 0}, 3, -2, -4.5f, 3, -2, 8},
        {"moved camera", false, {1, 2}, 5, -15, -3.5f, 5, -6, 10},
        {"may leave the screen", true, {0, 0}, 5, -15, -5, 5, -15, 15},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cam->transform()->SetPosition(eng::Vector3(r.cameraAt));
        // Replace() won't do here: it runs a frame before returning, and the bounds are worked out
        // in that first frame. The fields have to be set before it.
        engine->DestroyImmediate(drag->gameObject());
        drag = MakeDraggable("Box", {0, 0});
        drag->CanOutScreen = r.canOutScreen;
        drag->maxX = r.authoredMaxX;
        drag->minY = r.authoredMinY;
        Frames(1);
        EXPECT_FLOAT_EQ(drag->minX, r.minX);
        EXPECT_FLOAT_EQ(drag->maxX, r.maxX);
        EXPECT_FLOAT_EQ(drag->minY, r.minY);
        EXPECT_FLOAT_EQ(drag->maxY, r.maxY);

        // A fast drag far past every edge stops the pivot on the bounds.
        drag->DragMoveSpeed = 40;
        Press({0, 0});
        // At speed 40 one unit of the finger asks for 40 units of travel, well past the widest
        // bound of 15.
        Move({1, 1}, 0.1f);
        EXPECT_FLOAT_EQ(At(drag).x, r.maxX);
        EXPECT_FLOAT_EQ(At(drag).y, r.maxY);
        Move({-1, -1}, 0.1f);
        EXPECT_FLOAT_EQ(At(drag).x, r.minX);
        EXPECT_FLOAT_EQ(At(drag).y, r.minY);
        Release();
    }
}

TEST_F(DragMoveTest, AfterAReleaseItGlidesBackToWhereTheLevelStartedWhenMoveBackIsSetThen) {
    drag->MoveBack = true;
    Drag({0, 0}, {2, 1}, 0.1f);
    // One frame is shorter than the 0.03 s wait, so the box is still where it was dropped.
    Frames(1);
    EXPECT_NEAR(At(drag).x, 2, 0.011f) << "the glide waits 0.03 s";
    Seconds(0.25f);
    EXPECT_EQ(At(drag), Vector2(0, 0));

    // A drag from elsewhere starts where the object is; the glide ends where the level started.
    drag->MoveBack = false;
    // With MoveBack off the box stays at (1, 0). The next drag starts there, and its glide ends at
    // (0, 0), which shows that home is not the start of the latest drag.
    Drag({0, 0}, {1, 0}, 0.1f);
    Seconds(0.3f);
    drag->MoveBack = true;
    Drag({1, 0}, {2, -1}, 0.1f);
    EXPECT_NEAR(At(drag).x, 2, 0.011f);
    EXPECT_NEAR(At(drag).y, -1, 0.011f);
    Seconds(0.3f);
    EXPECT_EQ(At(drag), Vector2(0, 0));
}

TEST_F(DragMoveTest, MoveBackIsReadWhenTheGlideIsDue) {
    struct Row {
        const char* name;
        bool atRelease, inDropHandler, afterRelease;
        bool glides;
    };
    const Row rows[] = {
        {"set throughout", true, true, true, true},
        {"cleared by the drop handler", true, false, false, false},
        {"cleared just after the release", true, true, false, false},
        {"set just after the release", false, false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Replace();
        drag->MoveBack = r.atRelease;
        // The handler writes after atRelease and before afterRelease, so the three values take
        // effect in that order and the last one decides. It keeps its own copies of the pointer
        // and the row.
        drag->onDrop.AddListener([d = drag, r](eng::Ref<eng::Transform>) { d->MoveBack = r.inDropHandler; });
        Drag({0, 0}, {2, 0}, 0.1f);
        drag->MoveBack = r.afterRelease;
        Seconds(0.4f);
        EXPECT_NEAR(At(drag).x, r.glides ? 0 : 2, 0.011f);
    }
}

TEST_F(DragMoveTest, ADropHandlerMayPutTheObjectAwayAndNothingIsLeftToGlide) {
    drag->MoveBack = true;
    drag->onDrop.AddListener([d = drag](eng::Ref<eng::Transform>) { d->gameObject()->SetActive(false); });
    // Has to exist before the drag, to catch a message logged during the release.
    eng::LogCapture log;
    Drag({0, 0}, {2, 0}, 0.1f);
    EXPECT_EQ(Events(), "press drop dragEnd release");
    EXPECT_FALSE(log.Contains("not started")) << "no routine asked of an inactive object";
    // The box is shown again straight after the drop, within the time a glide would need, so a
    // glide that was merely put off would show in the check below.
    drag->gameObject()->SetActive(true);
    Seconds(0.4f);
    EXPECT_NEAR(At(drag).x, 2, 0.011f) << "shown again where it was dropped";
}

TEST_F(DragMoveTest, TakingTheObjectAgainStopsItsGlide) {
    drag->MoveBack = true;
    Drag({0, 0}, {2, 0}, 0.1f);
    Seconds(0.1f);
    float x = At(drag).x;
    // The box has to be caught in mid-glide: near either end, holding still would not differ from
    // a glide that had not begun or was over.
    ASSERT_GT(x, 0.2f);
    ASSERT_LT(x, 1.9f);
    Press({x, 0});
    // Longer than the rest of the glide would take. After the release it goes home to the origin,
    // not back to where it was caught.
    Seconds(0.3f);
    EXPECT_NEAR(At(drag).x, x, 0.011f) << "the held object stays under the finger";
    Release();
    Seconds(0.3f);
    EXPECT_EQ(At(drag), Vector2(0, 0));
}

} // namespace

namespace {

// Home is kept relative to the parent. The box starts at x = 1 in a picture at 0; with the picture
// moved to -2 its place is -2 + 1 = -1, and the glide ends there instead of at the old world
// position.
TEST_F(DragMoveTest, OnAPannedPictureTheGlideEndsAtItsPlaceInThePicture) {
    eng::GameObject* picture = Make("Picture");
    engine->DestroyImmediate(drag->gameObject());
    drag = MakeDraggable("Box", {1, 0}, picture->transform());
    drag->MoveBack = true;
    Frames(1);
    picture->transform()->SetPosition({-2, 0, 0});
    Drag({-1, 0}, {-1, 2}, 0.1f);
    Seconds(0.3f);
    EXPECT_EQ(At(drag), Vector2(-1, 0)) << "back in the picture, which has moved since the level started";
}

// The box stays hidden through the whole time a glide would take, unlike in the earlier test that
// shows it again at once.
TEST_F(DragMoveTest, AnObjectHiddenByItsDropHandlerDoesNotGlide) {
    drag->MoveBack = true;
    drag->onDrop.AddListener([d = drag](eng::Ref<eng::Transform>) { d->gameObject()->SetActive(false); });
    eng::LogCapture log;
    Drag({0, 0}, {2, 0}, 0.1f);
    EXPECT_EQ(Events(), "press drop dragEnd release");
    Seconds(0.3f);
    EXPECT_FALSE(log.Contains("not started"));
    EXPECT_NEAR(At(drag).x, 2, 0.011f);
}

} // namespace
