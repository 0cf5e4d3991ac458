/*
 * Runs small coroutines through the routine scheduler and compares the notes they leave with an
 * expected trace. A note reads as its text plus the frame it was made in, so "b@1" means frame 1
 * after the restart. The coroutines at the top are the scripts; the tests below start them on a
 * host, step frames or seconds, and then read the trace, the log and the handle. All rows of a
 * table share one fixture, so each begins with Restart and an emptied trace, or notes and frame
 * numbers would carry over.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/routine/RoutineScheduler.h"
#include "tests/engine/routine/RoutineHost.h"

namespace eng::test {
namespace {

using Steps = std::vector<std::string>;

// Started at frame 0 it gives a@0, b@1, c@2, because each NextFrame costs exactly one frame.
Routine ThreeSteps() {
    Note("a");
    co_await NextFrame();
    Note("b");
    co_await NextFrame();
    Note("c");
}

// With frames at 2 the end note comes two frames after the begin note. With 0 the loop body never
// runs, so nothing suspends and both notes fall in the same frame.
Routine Leaf(std::string tag, int frames) {
    Note(tag + " begin");
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    Note(tag + " end");
}

Routine Middle() {
    Note("middle begin");
    co_await Leaf("leaf", 2);
    Note("middle after leaf");
    co_await Leaf("instant", 0);
    Note("middle end");
}

// Entering or leaving a nested routine costs no frame. The leaf ends in frame 2, so the notes
// after it, up to "outer after middle", are also made in frame 2, and only the last NextFrame
// moves on to frame 3.
Routine Outer() {
    Note("outer begin");
    co_await Middle();
    Note("outer after middle");
    co_await NextFrame();
    Note("outer end");
}

Routine NoWait() {
    Note("only");
    // This statement alone makes the function a coroutine, as nothing in it waits.
    co_return;
}

// The message is taken by value so that it lives in the coroutine's own state and is still valid
// after the wait.
Routine ThrowsLater(std::string message) {
    Note("thrower begin");
    co_await NextFrame();
    throw std::runtime_error(message);
}

Routine ThrowsAtOnce(std::string message) {
    Note("thrower begin");
    throw std::runtime_error(message);
    // Never reached, but its presence makes this a coroutine. Without it the exception would leave
    // the plain call that builds the routine, before the scheduler had anything to run.
    co_return;
}

Routine BadCondition() {
    Note("thrower begin");
    // The exception comes from the condition, not from the routine's own body, and must still end
    // the routine before the next note.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    Note("never");
}

Routine Catches() {
    try {
        co_await ThrowsLater("bad");
    } catch (const std::exception& e) {
        Note(std::string("caught ") + e.what());
    }
    // Waiting again after the catch shows that the routine stays usable: caught in frame 1,
    // "after" in frame 2.
    co_await NextFrame();
    Note("after");
}

Routine AwaitsThrower() {
    co_await ThrowsLater("nested boom");
    Note("never");
}

Routine Waits(bool real, float seconds) {
    co_await (real ? WaitRealSeconds(seconds) : WaitSeconds(seconds));
    Note("done");
}

// The conditions copy the pointer, not the bool, so they see a flip made after the start. The bool
// must stay alive for as long as the condition is checked.
Routine WaitsOn(bool* flag, bool useWhile) {
    if (useWhile) co_await WaitWhile([flag] { return *flag; });
    else co_await WaitUntil([flag] { return *flag; });
    Note("resumed");
}

using RoutineStepTest = RoutineWorld;

TEST_F(RoutineStepTest, StepsRunInsideStartRoutineAndNestedRoutinesFinishFirst) {
    struct Row {
        const char* name;
        std::function<Routine()> make;
        Steps atStart;
        int frames;
        Steps all;
        bool runningAfter;
    };
    const std::vector<Row> rows{
        {"first step runs inside the call", ThreeSteps, {"a@0"}, 3, {"a@0", "b@1", "c@2"}, false},
        {"nested routines run to their end before the caller goes on",
         Outer,
         {"outer begin@0", "middle begin@0", "leaf begin@0"},
         4,
         {"outer begin@0", "middle begin@0", "leaf begin@0", "leaf end@2", "middle after leaf@2", "instant begin@2",
          "instant end@2", "middle end@2", "outer after middle@2", "outer end@3"},
         false},
        {"a routine without a wait ends inside the call", NoWait, {"only@0"}, 1, {"only@0"}, false},
        {"a nested routine's exception reaches its caller",
         Catches,
         {"thrower begin@0"},
         3,
         {"thrower begin@0", "caught bad@1", "after@2"},
         false},
        {"still running while it waits", [] { return Ticker("t"); }, {"t0@0"}, 2, {"t0@0", "t1@1", "t2@2"}, true},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Trace().clear();
        LogCapture log;
        RoutineHost* host = MakeHost();
        RoutineHandle h = host->StartRoutine(row.make());
        // Compared before any frame is stepped, so these notes can only come from inside
        // StartRoutine.
        EXPECT_EQ(Trace(), row.atStart);
        Frames(row.frames);
        EXPECT_EQ(Trace(), row.all);
        EXPECT_EQ(engine->routines().IsRunning(h), row.runningAfter);
        // The streamed front() is evaluated only if the expectation fails, which means there is a
        // line to show.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    }
}

// The wait is 0.5 seconds in every row. At scale 2, 0.3 real seconds make 0.6 game seconds and end
// it; at scale 0.5, 0.9 real seconds make only 0.45 and do not.
TEST_F(RoutineStepTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    struct Row {
        const char* name;
        bool real;
        float pausedFirst;
        float scale;
        float seconds;
        bool resumed;
    };
    const std::vector<Row> rows{
        {"game wait, not yet", false, 0, 1, 0.45f, false},
        {"game wait, over", false, 0, 1, 0.55f, true},
        {"game wait, paused clock", false, 0, 0, 3, false},
        {"game wait, counted only while running", false, 2, 1, 0.45f, false},
        {"game wait, resumes after a pause", false, 2, 1, 0.55f, true},
        {"game wait, fast clock", false, 0, 2, 0.3f, true},
        {"game wait, slow clock", false, 0, 0.5f, 0.9f, false},
        {"real wait, paused clock", true, 0, 0, 0.55f, true},
        {"real wait, paused clock, not yet", true, 0, 0, 0.45f, false},
        {"real wait, fast clock, not yet", true, 0, 2, 0.3f, false},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Trace().clear();
        RoutineHost* host = MakeHost();
        // The clock is stopped before the routine starts, so the pausedFirst stretch adds no game
        // time. The row's own scale applies only from the start of the wait.
        Time::SetTimeScale(0);
        Seconds(row.pausedFirst);
        host->StartRoutine(Waits(row.real, 0.5f));
        Time::SetTimeScale(row.scale);
        Seconds(row.seconds);
        EXPECT_EQ(CountNotes("done"), row.resumed ? 1 : 0);
    }
}

// A condition that already holds still resumes in frame 1, not inside the start call. A flip made
// after frame 2 is first seen by the check in frame 3.
TEST_F(RoutineStepTest, WaitUntilAndWaitWhileCheckFromTheNextFrame) {
    struct Row {
        const char* name;
        bool useWhile;
        bool flag;
        int flipAfter;  // frames before the flag flips; -1 for never
        Steps expect;
    };
    const std::vector<Row> rows{
        {"until, becomes true", false, false, 2, {"resumed@3"}},
        {"until, already true", false, true, -1, {"resumed@1"}},
        {"until, never true", false, false, -1, {}},
        {"while, becomes false", true, true, 2, {"resumed@3"}},
        {"while, already false", true, false, -1, {"resumed@1"}},
        {"while, stays true", true, true, -1, {}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Trace().clear();
        bool flag = row.flag;
        MakeHost()->StartRoutine(WaitsOn(&flag, row.useWhile));
        EXPECT_TRUE(Trace().empty());
        if (row.flipAfter >= 0) {
            Frames(row.flipAfter);
            flag = !flag;
        }
        Frames(5);
        EXPECT_EQ(Trace(), row.expect);
    }
}

TEST_F(RoutineStepTest, ExceptionIsLoggedAndTheRestGoesOn) {
    struct Row {
        const char* name;
        std::function<Routine()> make;
        const char* line;
        Steps trace;
    };
    const std::vector<Row> rows{
        {"in the first step", [] { return ThrowsAtOnce("at once"); }, "Routine Risky on 'Host': at once",
         {"thrower begin@0"}},
        {"after a wait", [] { return ThrowsLater("later"); }, "Routine Risky on 'Host': later", {"thrower begin@0"}},
        {"in a nested routine", AwaitsThrower, "Routine Risky on 'Host': nested boom", {"thrower begin@0"}},
        {"in a wait's condition", BadCondition, "Routine Risky on 'Host': bad condition", {"thrower begin@0"}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Trace().clear();
        LogCapture log;
        RoutineHost* host = MakeHost();
        // A healthy routine runs beside the failing one and must keep its note in each frame from
        // 0 to 3.
        host->StartRoutine(Ticker("tick"), "Ticker");
        // The name given here is the one that appears in the logged line. A throw in the first
        // step happens during this call, which still returns a handle.
        RoutineHandle h = host->StartRoutine(row.make(), "Risky");
        Frames(3);
        EXPECT_EQ(log.Lines().size(), 1u) << "logged once, not every frame";
        EXPECT_TRUE(log.Contains(row.line)) << (log.Lines().empty() ? "" : log.Lines().front());
        EXPECT_FALSE(engine->routines().IsRunning(h));
        Steps risky, ticker;
        // Both routines write to one trace. rfind with position 0 matches only at the start, so
        // notes beginning with "tick" go to one list and the thrower's to the other.
        for (auto& t : Trace()) (t.rfind("tick", 0) == 0 ? ticker : risky).push_back(t);
        EXPECT_EQ(risky, row.trace);
        EXPECT_EQ(ticker, (Steps{"tick0@0", "tick1@1", "tick2@2", "tick3@3"})) << "the other routine is untouched";
    }
}

} // namespace
} // namespace eng::test
