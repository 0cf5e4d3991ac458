/*
 * Checks the list of touches: phases, movement between frames, order, and the answer to a bad
 * index. Input is injected per finger id, a frame is run, and the touches are read back by index,
 * which is not the same as the finger id. The phase table follows finger 0 alone through Finger0,
 * so that an absent finger can be compared like any other outcome.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

using TouchTest = TestWorld;

const char* PhaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// What finger 0 looks like after a frame: its phase, or "none" when it is not listed.
std::string Finger0() {
    // An index says nothing about the finger, so the list is searched for id 0.
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == 0) return PhaseName(Input::GetTouch(i).phase);
    return "none";
}

struct Queued {
    TouchPhase phase;
    Vector2 at;
};

TEST_F(TouchTest, PhasesFollowTheFinger) {
    const Vector2 a{100, 100}, b{150, 120};
    struct Row {
        const char* name;
        std::vector<std::vector<Queued>> frames;
        std::vector<std::string> phases;
    } rows[] = {
        {"down, still, moved, up",
         {{{TouchPhase::Began, a}}, {}, {{TouchPhase::Moved, b}}, {{TouchPhase::Ended, b}}, {}},
         {"Began", "Stationary", "Moved", "Ended", "none"}},
        {"a move back to where the frame started is no move",
         {{{TouchPhase::Began, a}}, {{TouchPhase::Moved, b}, {TouchPhase::Moved, a}}},
         {"Began", "Stationary"}},
        {"moves in the frame it began keep it Began",
         {{{TouchPhase::Began, a}, {TouchPhase::Moved, b}}, {}},
         {"Began", "Stationary"}},
        {"down and up between two frames are seen in two frames",
         {{{TouchPhase::Began, a}, {TouchPhase::Ended, a}}, {}, {}},
         {"Began", "Ended", "none"}},
        {"up then down again: the new touch waits a frame",
         {{{TouchPhase::Began, a}}, {{TouchPhase::Ended, a}, {TouchPhase::Began, b}}, {}},
         {"Began", "Ended", "Began"}},
        {"cancelled", {{{TouchPhase::Began, a}}, {{TouchPhase::Canceled, a}}, {}}, {"Began", "Canceled", "none"}},
        {"moves and ends of a finger never down are dropped",
         {{{TouchPhase::Moved, a}}, {{TouchPhase::Ended, a}}},
         {"none", "none"}},
    };
    // A phase sums up a whole frame. Moved compares the position at the end of the frame with the
    // one at its start, so going to b and back to a gives "Stationary", and a move in the first
    // frame leaves "Began" standing. Began and Ended need a frame each: a down and up queued
    // together give "Began", then "Ended". A new touch with the same id likewise waits until the
    // old one has been shown as "Ended".
    for (const auto& row : rows) {
        Restart();
        std::vector<std::string> phases;
        for (const auto& frame : row.frames) {
            for (const Queued& q : frame) Input::InjectTouch(0, q.phase, q.at);
            Frames(1);
            phases.push_back(Finger0());
        }
        EXPECT_EQ(phases, row.phases) << row.name;
    }
}

TEST_F(TouchTest, DeltaIsTheMovementSinceThePreviousFrame) {
    Input::InjectTouch(3, TouchPhase::Began, {100, 100});
    Frames(1);
    Input::InjectTouch(3, TouchPhase::Moved, {110, 105});
    Input::InjectTouch(3, TouchPhase::Moved, {130, 90});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.position, Vector2(130, 90));
    // Both moves add up: from (100, 100) to (130, 90) is (30, -10), and the stop at (110, 105)
    // leaves no trace.
    EXPECT_EQ(t.deltaPosition, Vector2(30, -10));
    Frames(1);
    // The touch is still down but did not move in this frame, so the delta falls back to zero
    // instead of keeping its last value.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

TEST_F(TouchTest, TouchesAreListedInTheOrderTheyBegan) {
    Input::InjectTouch(5, TouchPhase::Began, {1, 1});
    Input::InjectTouch(2, TouchPhase::Began, {2, 2});
    Frames(1);
    Input::InjectTouch(5, TouchPhase::Ended, {1, 1});
    Input::InjectTouch(7, TouchPhase::Began, {3, 3});
    Frames(1);
    // Finger 5 has ended but stays listed for the frame that reports it, in its old place, so
    // three touches are visible. A frame later it is gone and finger 2 moves up to index 0, which
    // is why code that follows a finger must go by its id.
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 7);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(TouchTest, AnIndexOutOfRangeLogsAndGivesACancelledTouch) {
    LogCapture log;
    // No touch has been injected, so even index 0 is out of range. The id -1 cannot be mistaken
    // for a finger used here.
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_TRUE(log.Contains("GetTouch(0)"));
}

} // namespace
} // namespace eng::test
