/*
 * Checks how many real seconds the engine reports until it next has work, with infinity for no
 * timer at all and 0 for work that needs the very next frame. Each row starts a fresh world, sets
 * up one kind of work on a host and reads the value at once. The second test follows the value as
 * routines finish or are stopped.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/engine/routine/RoutineHost.h"

namespace eng::test {
namespace {

using SecondsUntilDueTest = RoutineWorld;

Routine WaitThen(float seconds, bool real) {
    if (real) co_await WaitRealSeconds(seconds);
    else co_await WaitSeconds(seconds);
    Note("waited");
}

// The condition never holds and no time is known for it, so it has to be checked each frame and
// the answer is 0.
Routine Polling() {
    co_await WaitUntil([] { return false; });
}

// What the window loop may sleep through: nothing but timers the engine knows, each
// converted to real seconds at the current time scale.
TEST_F(SecondsUntilDueTest, TheEarliestTimerOrNowWhenTheNextFrameMatters) {
    const double never = std::numeric_limits<double>::infinity();
    struct Row {
        const char* what;
        // Game seconds are divided by this: 2 at scale 0.5 are 4 real seconds, and at 0 they never
        // pass.
        float timeScale;
        std::function<void(RoutineHost&)> setup;
        double due;
    };
    const Row rows[] = {
        {"nothing to do", 1, [](RoutineHost&) {}, never},
        {"a routine waiting game seconds", 1, [](RoutineHost& h) { h.StartRoutine(WaitThen(2, false)); }, 2},
        {"at half speed", 0.5f, [](RoutineHost& h) { h.StartRoutine(WaitThen(2, false)); }, 4},
        {"with the clock stopped", 0, [](RoutineHost& h) { h.StartRoutine(WaitThen(2, false)); }, never},
        {"real seconds ignore the clock", 0, [](RoutineHost& h) { h.StartRoutine(WaitThen(1.5f, true)); }, 1.5},
        {"a delayed call", 1, [](RoutineHost& h) { h.Invoke("Ping", 0.75f); }, 0.75},
        {"the earliest of two", 1, [](RoutineHost& h) {
             // The later timer is added first, so the result cannot simply be the first one found.
             h.Invoke("Ping", 3);
             h.StartRoutine(WaitThen(1, false));
         }, 1},
        {"a delayed destroy", 1, [](RoutineHost& h) { Engine::Get().Destroy(h.gameObject(), 0.5f); }, 0.5},
        {"a routine waiting a frame", 1, [](RoutineHost& h) { h.StartRoutine("Counter"); }, 0},
        {"a routine waiting a condition", 1, [](RoutineHost& h) { h.StartRoutine(Polling()); }, 0},
        {"an idle check that wants frames", 1, [](RoutineHost&) { Engine::Get().AddIdleCheck([] { return 0.0; }); }, 0},
    };
    for (const Row& row : rows) {
        Restart();
        Frames(1);
        Time::SetTimeScale(row.timeScale);
        RoutineHost* host = MakeHost();
        Frames(1);
        // No frame runs between the setup and the reading, so the whole wait is still left.
        row.setup(*host);
        double due = Engine::Get().SecondsUntilDue();
        // Infinity minus infinity is not a number, so a tolerance cannot compare the two.
        if (std::isinf(row.due)) EXPECT_TRUE(std::isinf(due)) << row.what << ": " << due;
        else EXPECT_NEAR(due, row.due, 1e-4) << row.what;
    }
}

TEST_F(SecondsUntilDueTest, ARoutineThatWasStoppedOrFinishedIsNotWaitedFor) {
    RoutineHost* host = MakeHost();
    Frames(1);
    RoutineHandle h = host->StartRoutine(WaitThen(0.1f, false));
    host->StartRoutine(WaitThen(5, false));
    EXPECT_NEAR(Engine::Get().SecondsUntilDue(), 0.1, 1e-4);
    // This passes the 0.1 second wait and leaves 4.8 of the 5 seconds, so the finished routine no
    // longer decides the value.
    Seconds(0.2f);
    EXPECT_FALSE(Engine::Get().routines().IsRunning(h));
    EXPECT_NEAR(Engine::Get().SecondsUntilDue(), 4.8, 0.02);
    host->StopAllRoutines();
    Frames(1);
    EXPECT_TRUE(std::isinf(Engine::Get().SecondsUntilDue()));
}

} // namespace
} // namespace eng::test
