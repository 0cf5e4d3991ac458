/*
 * Checks that a coroutine can wait on a tween or sequence with co_await, and when it resumes.
 * Routines are started on a Host component and run at once up to their first real wait, which is
 * why "waiting" is logged in frame 0. The frame stamps in the log then show when the wait ended.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/tween/TweenWorld.h"

namespace eng::test {
namespace {

using Notes = std::vector<std::string>;

struct Host : Behaviour {};

class TweenAwaitTest : public TweenWorld {
protected:
    Host* host = Make("Host")->AddComponent<Host>();

    // The handle is taken by value so that the coroutine keeps its own copy while suspended.
    Routine AwaitThenNote(TweenHandle h) {
        Note("waiting");
        co_await h;
        Note("resumed");
    }
};

TEST_F(TweenAwaitTest, ARoutineAwaitingATweenResumesInTheFrameAfterItEnds) {
    Values* v = MakeValues();
    TweenHandle h = Number(v, 1, 0.5f).OnComplete([&] { Note("completed"); });
    host->StartRoutine(AwaitThenNote(h));
    Frames(31);
    EXPECT_EQ(log, (Notes{"waiting@0", "completed@30", "resumed@31"}));
}

TEST_F(TweenAwaitTest, AwaitingFromInsideARoutineThatMadeTheTween) {
    Transform* t = MakeTransform();
    // The closure must stay alive until the routine ends, because a coroutine lambda reaches its
    // captures through the closure object.
    auto glide = [&]() -> Routine {
        co_await Tweens::MoveX(t, 2, 0.25f).Completion();
        Note("x=" + std::to_string(static_cast<int>(t->position().x)));
        co_await Tweens::Sequence().AppendInterval(0.25f);
        Note("after sequence");
    };
    host->StartRoutine(glide());
    Frames(40);
    // The move ends in frame 15 and the routine resumes in 16. The sequence made there ends in 31,
    // so the next resume is in 32.
    EXPECT_EQ(log, (Notes{"x=2@16", "after sequence@32"}));
}

TEST_F(TweenAwaitTest, KillingOrLosingTheTargetAlsoEndsTheWait) {
    for (bool destroyTarget : {false, true}) {
        SCOPED_TRACE(destroyTarget ? "target destroyed" : "killed");
        Restart();
        // Restart sets the frame count back to 0, but the log and the host have to be renewed
        // here.
        log.clear();
        host = Make("Host")->AddComponent<Host>();
        Values* v = MakeValues();
        TweenHandle h = Number(v, 1, 5);
        host->StartRoutine(AwaitThenNote(h));
        Frames(10);
        if (destroyTarget) Destroy(v->gameObject());
        else h.Kill();
        Frames(3);
        // A kill ends the tween at once, so the routine resumes in frame 11. A destroyed target is
        // noticed during frame 11, which delays the resume to 12.
        EXPECT_EQ(log, (Notes{"waiting@0", destroyTarget ? "resumed@12" : "resumed@11"}));
    }
}

TEST_F(TweenAwaitTest, AnEndedOrEmptyTweenDoesNotSuspend) {
    Values* v = MakeValues();
    TweenHandle done = Number(v, 1, 0.1f);
    done.Complete();
    host->StartRoutine(AwaitThenNote(done));
    host->StartRoutine(AwaitThenNote(TweenHandle{}));
    // No frame has run, so both routines passed co_await without suspending.
    EXPECT_EQ(log, (Notes{"waiting@0", "resumed@0", "waiting@0", "resumed@0"}));
}

TEST_F(TweenAwaitTest, APausedTweenKeepsTheRoutineWaiting) {
    Values* v = MakeValues();
    TweenHandle h = Number(v, 1, 0.1f);
    h.Pause();
    host->StartRoutine(AwaitThenNote(h));
    Frames(30);
    EXPECT_EQ(log, (Notes{"waiting@0"}));
    h.Play();
    Frames(8);
    // The 0.1 s tween needs 6 frames after Play, ending in frame 36.
    EXPECT_EQ(log, (Notes{"waiting@0", "resumed@37"}));
}

} // namespace
} // namespace eng::test
