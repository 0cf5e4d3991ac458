/*
 * Checks the primary pointer, which the mouse and touches share, along with the other mouse
 * buttons and the coordinate helpers. A probe component records the pointer's flags once per frame
 * while the tests queue input and run frames, so a recorded list is the frame-by-frame history of
 * button 0. The tests fix how many changes one frame may show, who owns the pointer while it is
 * pressed, and what survives an engine restart. Tests that call Restart must make a new probe,
 * because the old one belonged to the previous world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

// Notes in its Update what the primary pointer reports, so the tests see what game
// code sees in the same frame: "D" pressed this frame, "H" held, "U" released, "-" none.
class PointerProbe : public Behaviour {
public:
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "D";
        if (Input::GetMouseButton(0)) s += "H";
        if (Input::GetMouseButtonUp(0)) s += "U";
        seen.push_back(s.empty() ? "-" : s);
    }
};

// Gives each test a running probe with an empty record. The warm-up frame in the constructor lets
// the component get going, and its entry is cleared so that seen starts with the first frame the
// test itself runs.
class PointerTest : public TestWorld {
protected:
    PointerTest() {
        probe = Make("Probe")->AddComponent<PointerProbe>();
        Frames(1);
        probe->seen.clear();
    }
    PointerProbe* probe;
};

// One scenario for the table test: queued and seen run in parallel, one entry per frame, and an
// empty string in queued is a frame without new input.
struct PointerRow {
    const char* name;
    // Per frame, the changes queued before it: 'd' pointer down, 'u' up, 't' and 'T'
    // fingers 0 and 1 down, 'e' and 'E' up, 'r' right button down.
    std::vector<std::string> queued;
    std::vector<std::string> seen;
};

// A frame shows at most one press or release of the pointer, and what is left in the queue moves
// on to later frames. So "dudu" queued before one frame takes four frames to play out, "DH", "U",
// "DH", "U", and the fifth is idle. With "d" then "ud", the release shows in the second frame and
// the new press in the third.
TEST_F(PointerTest, PressHeldAndReleaseFollowTheFramesTheyArriveIn) {
    const std::vector<PointerRow> rows = {
        {"press, hold, release", {"d", "", "u", ""}, {"DH", "H", "U", "-"}},
        {"press and release between two frames", {"du", "", ""}, {"DH", "U", "-"}},
        {"two taps between two frames", {"dudu", "", "", "", ""}, {"DH", "U", "DH", "U", "-"}},
        {"release and press again while held", {"d", "ud", "", ""}, {"DH", "U", "DH", "H"}},
        {"release while up, press while held", {"u", "d", "d", "u"}, {"-", "DH", "H", "U"}},
        {"the right button is not the pointer", {"r", ""}, {"-", "-"}},
        {"a touch is the pointer", {"t", "", "e", ""}, {"DH", "H", "U", "-"}},
        {"touch down and up between two frames", {"te", "", ""}, {"DH", "U", "-"}},
        {"a new finger down as the last one lifts", {"t", "eT", "", "E"}, {"DH", "U", "DH", "U"}},
    };
    for (const auto& row : rows) {
        Restart();
        // Restart replaced the world the fixture's probe lived in, so the pointer must be set
        // again before it is read.
        probe = Make("Probe")->AddComponent<PointerProbe>();
        Frames(1);
        probe->seen.clear();
        for (const std::string& frame : row.queued) {
            for (char c : frame) {
                switch (c) {
                case 'd': Input::InjectPointerDown({10, 10}); break;
                case 'u': Input::InjectPointerUp(); break;
                case 't': Input::InjectTouch(0, TouchPhase::Began, {10, 10}); break;
                case 'e': Input::InjectTouch(0, TouchPhase::Ended, {10, 10}); break;
                case 'T': Input::InjectTouch(1, TouchPhase::Began, {20, 20}); break;
                case 'E': Input::InjectTouch(1, TouchPhase::Ended, {20, 20}); break;
                case 'r': Input::InjectMouseButton(1, true, {10, 10}); break;
                }
            }
            Frames(1);
        }
        EXPECT_EQ(probe->seen, row.seen) << row.name;
    }
}

TEST_F(PointerTest, PositionFollowsThePointerAndStaysAfterTheRelease) {
    Input::InjectPointerMove({50, 60});
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0)) << "hovering moves the pointer";
    Input::InjectPointerDown({100, 200});
    Input::InjectPointerMove({110, 220});
    Input::InjectPointerMove({130, 240});
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 240, 0)) << "the last move of the frame counts";
    Input::InjectPointerUp();
    Frames(2);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 240, 0)) << "a release without a point lifts where the pointer is";
}

// The press and the release cannot share a frame, so the release waits, and the move behind it
// waits as well to keep the queue in order. The first frame therefore still reports (10, 10), and
// the second applies both the release and the move.
TEST_F(PointerTest, QueuedMovesAfterADeferredReleaseWaitForIt) {
    Input::InjectPointerDown({10, 10});
    Input::InjectPointerUp({10, 10});
    Input::InjectPointerMove({300, 300});
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0)) << "the press frame must not show later moves";
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 300, 0));
}

// Ownership goes to whichever device pressed first. While finger 0 holds the pointer, mouse moves
// and releases have no effect on it, and neither does a second finger. Once the owner lifts,
// fingers already down do not inherit the pointer, and a finger that joins them does not get it
// either; a press counts again when all of them are up.
TEST_F(PointerTest, TheFirstToPressOwnsThePointerUntilItLetsGo) {
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    Frames(1);
    Input::InjectPointerMove({500, 500});
    Input::InjectPointerUp({500, 500});
    Input::InjectTouch(0, TouchPhase::Moved, {120, 140});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the mouse cannot release a touch's press";
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 140, 0)) << "the pointer follows the touch";

    Input::InjectTouch(1, TouchPhase::Began, {600, 600});
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(120, 140, 0)) << "a second finger is not the pointer";
    Input::InjectTouch(0, TouchPhase::Ended, {120, 140});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the pointer does not jump to the finger left behind";
    Input::InjectTouch(2, TouchPhase::Began, {700, 700});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "nor to one that joins it";
    // Both remaining fingers end ahead of the mouse press in the same queue, so the pointer is
    // free by the time the press is handled and all three fit in one frame.
    Input::InjectTouch(1, TouchPhase::Ended, {600, 600});
    Input::InjectTouch(2, TouchPhase::Ended, {700, 700});
    Input::InjectPointerDown({40, 50});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 50, 0));
}

TEST_F(PointerTest, PointerFingerIsTheMouseOrTheTouchThatPressed) {
    Input::InjectTouch(5, TouchPhase::Began, {1, 1});
    Frames(1);
    EXPECT_EQ(Input::pointerFingerId(), 5);
    Input::InjectTouch(5, TouchPhase::Ended, {1, 1});
    Frames(1);
    // The id outlives the touch: it changes with the next press, not with the release.
    EXPECT_EQ(Input::pointerFingerId(), 5) << "still the last press";
    Input::InjectPointerDown({1, 1});
    Frames(1);
    EXPECT_EQ(Input::pointerFingerId(), 0);
}

TEST_F(PointerTest, OtherMouseButtonsKeepTheirOwnState) {
    Input::InjectMouseButton(1, true, {5, 5});
    Input::InjectPointerDown({5, 5});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Releasing the right button leaves the left one held, since each button has a state of its
    // own.
    Input::InjectMouseButton(1, false, {5, 5});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons are never pressed";
}

TEST_F(PointerTest, EachEngineStartsWithNothingHeldOrQueued) {
    Input::InjectPointerDown({10, 10});
    Frames(1);
    // No frame runs between this and the restart, so the key is still queued. The pointer press
    // before it was already processed, which covers both held and queued input.
    Input::InjectKey(Key::A, true);
    Input::SetScreenSize(100, 200);
    Restart();
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(Key::A));
    // The 100 by 200 set above is gone as well: a new engine starts with the default 720 by 1280.
    EXPECT_EQ(Input::screenWidth(), 720);
    EXPECT_EQ(Input::screenHeight(), 1280);
}

TEST_F(PointerTest, WithoutAnEngineNothingIsPressedAndInjectionIsDropped) {
    // With no engine the queries must still give empty answers. The press injected here is lost
    // rather than kept for the next engine, whose first frame shows nothing held.
    engine.reset();
    Input::InjectPointerDown({1, 1});
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::inputString(), "");
    engine = std::make_unique<Engine>();
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(PointerTest, WorldHelpersGoThroughTheScreenConversion) {
    // The default conversion puts world (0, 0) at the centre (360, 640) of the 720 by 1280 screen,
    // so (1, -2) becomes 360 + 100 and 640 - 200.
    Press({1, -2});
    EXPECT_EQ(Input::mousePosition(), Vector3(460, 440, 0)) << "100 pixels a unit around the screen centre";
    Input::SetWorldToScreen([](Vector3 w) { return Vector3(w.x * 10, w.y * 10, 0); });
    // The two hooks are set separately and have to be inverses of each other, or a point taken to
    // the screen and back would not return to where it began.
    Input::SetScreenToWorld([](Vector3 s) { return Vector3(s.x / 10, s.y / 10, 0); });
    Move({3, 4}, 0.1f);
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
    EXPECT_EQ(ToWorld({30, 40}), Vector2(3, 4));
    Release();
    Input::SetWorldToScreen(nullptr);
    EXPECT_EQ(ToScreen({0, 0}), Vector2(360, 640)) << "nullptr restores the default";
}

TEST_F(PointerTest, TapPressesForOneFrameThenReleases) {
    Tap({0, 0});
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "U"}));
    Drag({0, 0}, {1, 0}, 0.05f);
    // The record still holds the tap's two entries. The drag adds five: the press, three held
    // frames for the 0.05 duration, and the release, ending at world (1, 0), which is pixel (460,
    // 640).
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "U", "DH", "H", "H", "H", "U"}));
    EXPECT_EQ(Input::mousePosition(), Vector3(460, 640, 0));
}

} // namespace
} // namespace eng::test
