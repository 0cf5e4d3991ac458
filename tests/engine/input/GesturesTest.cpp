/*
 * Checks the gesture layer that turns injected mouse, touch and key input into a list of fingers,
 * and derives pinch factors, movement and swipes from it. A finger is listed from its touch-down
 * through the frame it lifts, and results hold for the current frame. The tests therefore ask
 * right after each simulated step, and often run one more frame to see the result disappear.
 * Blocked fingers drop out of the list and so out of what is computed from it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

class GesturesTest : public TestWorld {
protected:
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const Finger& f : Gestures::Fingers()) ids.push_back(f.id);
        return ids;
    }
    // Compares x and y only, so z never makes a check fail.
    static void Near(Vector3 got, Vector3 want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    }
    // Both fingers move within one frame.
    void MoveBoth(Vector2 a, Vector2 b) {
        Input::InjectTouch(0, TouchPhase::Moved, ToScreen(a));
        Input::InjectTouch(1, TouchPhase::Moved, ToScreen(b));
        Frames(1);
    }
};

TEST_F(GesturesTest, PinchFactorComparesTheSpreadWithWhereTheFingersTouchedDown) {
    TouchDown(0, {-1, 0});
    EXPECT_FLOAT_EQ(Gestures::PinchFactor(Gestures::Fingers()), 1) << "one finger does not pinch";
    TouchDown(1, {1, 0});
    EXPECT_FLOAT_EQ(Gestures::PinchFactor(Gestures::Fingers()), 1);

    // The fingers touched down 2 apart and are now 4 apart, which gives 2 for both factors. The
    // next move makes them 6 apart: 6 / 2 = 3 since touch-down, but 6 / 4 = 1.5 since the last
    // frame.
    MoveBoth({-2, 0}, {2, 0});
    EXPECT_FLOAT_EQ(Gestures::PinchFactor(Gestures::Fingers()), 2);
    EXPECT_FLOAT_EQ(Gestures::FramePinchFactor(Gestures::Fingers()), 2);
    MoveBoth({-3, 0}, {3, 0});
    EXPECT_FLOAT_EQ(Gestures::PinchFactor(Gestures::Fingers()), 3);
    EXPECT_FLOAT_EQ(Gestures::FramePinchFactor(Gestures::Fingers()), 1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Gestures::FramePinchFactor(Gestures::Fingers()), 1) << "a still frame";
    MoveBoth({0, -0.25f}, {0, 0.25f});
    EXPECT_FLOAT_EQ(Gestures::PinchFactor(Gestures::Fingers()), 0.25f) << "direction does not matter, distance does";
    MoveBoth({0, 0}, {0, 0});
    EXPECT_FLOAT_EQ(Gestures::PinchFactor(Gestures::Fingers()), 0);
    EXPECT_FLOAT_EQ(Gestures::FramePinchFactor(Gestures::Fingers()), 0);
    // The spread in the previous frame was 0, so there is nothing to divide by and the factor has
    // to be the neutral 1.
    MoveBoth({0, 0}, {1, 0});
    EXPECT_FLOAT_EQ(Gestures::FramePinchFactor(Gestures::Fingers()), 1) << "no spread before: no factor";
}

TEST_F(GesturesTest, FingersAreListedFromTouchDownThroughTheFrameTheyLift) {
    TouchDown(4, {0, 0});
    auto fingers = Gestures::Fingers();
    ASSERT_EQ(fingers.size(), 1u);
    EXPECT_TRUE(fingers[0].began);
    Near(fingers[0].StartWorld(), {0, 0}, "start");
    TouchMove(4, {1, 1});
    fingers = Gestures::Fingers();
    ASSERT_EQ(fingers.size(), 1u);
    EXPECT_FALSE(fingers[0].began);
    Near(fingers[0].World(), {1, 1}, "now");
    Near(fingers[0].StartWorld(), {0, 0}, "the start stays");
    // The lifted finger stays in the list for this one frame, so that users can react to the lift.
    TouchUp(4);
    fingers = Gestures::Fingers();
    ASSERT_EQ(fingers.size(), 1u);
    EXPECT_TRUE(fingers[0].lifted);
    Frames(1);
    EXPECT_TRUE(Gestures::Fingers().empty());
}

TEST_F(GesturesTest, WorldDeltaIsEachFramesMovementInWorldUnits) {
    Press({0, 0});
    Near(Gestures::WorldDelta(Gestures::Fingers()), {0, 0}, "the press frame");
    Move({1, 0.5f});
    Near(Gestures::WorldDelta(Gestures::Fingers()), {1, 0.5f}, "first move");
    EXPECT_EQ(Gestures::ScreenDelta(Gestures::Fingers()), Vector2(100, 50));
    Move({1.5f, 0.5f});
    Near(Gestures::WorldDelta(Gestures::Fingers()), {0.5f, 0}, "second move");
    Frames(1);
    Near(Gestures::WorldDelta(Gestures::Fingers()), {0, 0}, "still");

    // Replaces the usual 100 pixels per unit by 50. The finger is at screen (510, 690), so the 50
    // pixels to (560, 690) now count as a whole unit.
    Input::SetScreenToWorld([](Vector3 s) { return Vector3(s.x / 50, s.y / 50, 0); });
    MoveScreen({560, 690});
    Near(Gestures::WorldDelta(Gestures::Fingers()), {1, 0}, "the renderer's conversion is used");

    // Move and lift are injected into the same frame. The 50 pixels must still be reported as 1
    // unit and not be lost with the finger.
    Input::InjectPointerMove({610, 690});
    Input::InjectPointerUp();
    Frames(1);
    Near(Gestures::WorldDelta(Gestures::Fingers()), {1, 0}, "the last move counts in the frame of the lift");
}

TEST_F(GesturesTest, TwoFingersMoveByTheirAverage) {
    TouchDown(0, {0, 0});
    TouchDown(1, {1, 0});
    MoveBoth({1, 1}, {1, 0});
    // One finger moved by (1, 1) and the other stood still, so the average is (0.5, 0.5).
    Near(Gestures::WorldDelta(Gestures::Fingers()), {0.5f, 0.5f}, "average");
}

TEST_F(GesturesTest, ASwipeEndsInTheFrameTheFingerLifts) {
    Drag({0, 0}, {2, 1}, 0.5f);
    auto swipes = Gestures::Swipes();
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].fingerId, Gestures::MouseFinger);
    Near(swipes[0].WorldDelta(), {2, 1}, "world delta");
    EXPECT_EQ(swipes[0].ScreenDelta(), Vector2(200, 100));
    // Pressed, 30 frames of movement, the lift frame.
    EXPECT_NEAR(swipes[0].duration, 31.0f / 60.0f, 1e-4f);
    // A swipe is reported for a single frame, so one more frame empties the list.
    Frames(1);
    EXPECT_TRUE(Gestures::Swipes().empty());

    Tap({1, 1});
    swipes = Gestures::Swipes();
    ASSERT_EQ(swipes.size(), 1u) << "a lift without movement still ends a swipe";
    Near(swipes[0].WorldDelta(), {0, 0}, "tap");

    TouchDown(2, {0, 0});
    Input::InjectTouch(2, TouchPhase::Canceled, ToScreen({1, 0}));
    Frames(1);
    EXPECT_TRUE(Gestures::Swipes().empty()) << "a cancelled touch is no swipe";
}

TEST_F(GesturesTest, CtrlWithTheMouseAddsAMirrorFingerThroughTheCentre) {
    // Returns the mirror finger of the current frame, or one with id -1 when there is none, so
    // that a failed check reports a mismatch instead of reading a missing entry.
    auto mirror = [] {
        for (const Finger& f : Gestures::Fingers())
            if (f.id == Gestures::MirrorFinger) return f;
        Finger none;
        none.id = -1;
        return none;
    };
    PressScreen({460, 640});
    EXPECT_EQ(Ids(), std::vector<int>{0}) << "no Ctrl, no mirror";
    Input::InjectKey(Key::LeftCtrl, true);
    Frames(1);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(mirror().began);
    // The mirror is the screen size minus the mouse position: 720 - 460 = 260 and 1280 - 640 =
    // 640.
    EXPECT_EQ(mirror().screen, Vector2(260, 640));
    MoveScreen({560, 640});
    EXPECT_EQ(mirror().screen, Vector2(160, 640));
    // The mouse went from 100 to 200 pixels away from the centre and the mirror did the same, so
    // the spread grew from 200 to 400.
    EXPECT_FLOAT_EQ(Gestures::PinchFactor(Gestures::Fingers()), 2);
    Input::InjectKey(Key::LeftCtrl, false);
    Frames(1);
    EXPECT_TRUE(mirror().lifted) << "letting go of Ctrl lifts the mirror";
    Frames(1);
    EXPECT_EQ(Ids(), std::vector<int>{0});
    Release();

    Input::InjectKey(Key::RightCtrl, true);
    Frames(1);
    PressScreen({300, 600});
    EXPECT_EQ(mirror().screen, Vector2(420, 680)) << "either Ctrl key";
    Input::SetScreenSize(400, 800);
    MoveScreen({100, 100});
    // With the new size the sum is 400 - 100 = 300 and 800 - 100 = 700.
    EXPECT_EQ(mirror().screen, Vector2(300, 700)) << "around the centre of the current screen size";
    Release();
    EXPECT_EQ(Gestures::Swipes().size(), 2u) << "both fingers lift together";
}

TEST_F(GesturesTest, FingersThatPressedBlockingUiAreIgnored) {
    TouchDown(0, {0, 0});
    TouchDown(1, {1, 0});
    // The finger is already down when it is marked, and it leaves the list at once without another
    // frame.
    Gestures::MarkBlocked(1);
    EXPECT_EQ(Ids(), std::vector<int>{0});
    EXPECT_TRUE(Gestures::IsBlocked(1));
    EXPECT_FALSE(Gestures::IsBlocked(0));
    MoveBoth({0, 0}, {3, 0});
    // With one finger left in the list there is no pinch, however far the blocked one moves.
    EXPECT_FLOAT_EQ(Gestures::PinchFactor(Gestures::Fingers()), 1);
    Near(Gestures::WorldDelta(Gestures::Fingers()), {0, 0}, "the blocked finger does not move anything");
    TouchUp(1);
    EXPECT_TRUE(Gestures::Swipes().empty());
    TouchUp(0);
    EXPECT_EQ(Gestures::Swipes().size(), 1u);

    Input::InjectKey(Key::LeftCtrl, true);
    Input::InjectPointerDown({100, 100});
    Frames(1);
    // Ctrl is held, so a mirror is down as well. Marking the mouse finger alone must remove both.
    Gestures::MarkBlocked(Gestures::MouseFinger);
    EXPECT_TRUE(Gestures::Fingers().empty()) << "the mirror follows the mouse finger";
    Release();
    EXPECT_TRUE(Gestures::Swipes().empty());
    // Ctrl is still held, so the new press brings the mirror back together with the mouse finger.
    PressScreen({100, 100});
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1})) << "a new press starts unblocked";
}

TEST_F(GesturesTest, HandlersRunBeforeUpdateWhileFingersAreDown) {
    std::vector<std::string> calls;
    struct Probe : Behaviour {
        std::vector<std::string>* calls = nullptr;
        void Update() override { calls->push_back("Update"); }
    };
    // The pointer is set before the first frame runs, because Update uses it without a check.
    Make()->AddComponent<Probe>()->calls = &calls;
    Frames(1);
    int id = Gestures::AddHandler([&](std::span<const Finger> fingers) {
        calls.push_back("fingers " + std::to_string(fingers.size()));
    });
    // Drops what the earlier frame recorded, so the list below starts empty.
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"Update"}) << "no fingers, no call";
    calls.clear();
    TouchDown(0, {0, 0});
    TouchDown(1, {1, 1});
    Gestures::MarkBlocked(1);
    TouchUp(0);
    Frames(1);
    // Traced frame by frame: finger 0 lands (1 listed), finger 1 lands and is not yet blocked (2),
    // finger 0 lifts but is still listed while finger 1 is now blocked (1), and in the last frame
    // just the blocked finger remains, so the handler is not called.
    EXPECT_EQ(calls, (std::vector<std::string>{"fingers 1", "Update", "fingers 2", "Update", "fingers 1", "Update",
                                               "Update"}));
    // The handler refers to the local list, so it has to go before the test ends. The touch below
    // then shows that it is no longer called.
    Gestures::RemoveHandler(id);
    calls.clear();
    TouchDown(0, {0, 0});
    EXPECT_EQ(calls, std::vector<std::string>{"Update"});
}

} // namespace
} // namespace eng::test
