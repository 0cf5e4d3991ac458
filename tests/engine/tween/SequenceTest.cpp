/*
 * Checks how a sequence lays tweens, callbacks, intervals and nested sequences on one timeline,
 * and how it behaves under loops, completion, kills and lost targets. Tests build a sequence,
 * advance the world with Frames, then compare transforms and the log. A default frame is 1/60 s,
 * so 15 frames take a 0.5 s linear move halfway. Note stamps its text with the current frame,
 * which lets one log comparison check both order and timing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/engine/tween/TweenWorld.h"

namespace eng::test {
namespace {

using Notes = std::vector<std::string>;

class SequenceTest : public TweenWorld {
protected:
    // Linear easing keeps the expected position proportional to elapsed time, so the tests can
    // state it as a simple fraction.
    TweenHandle X(Transform* t, float end, float duration) {
        return Tweens::MoveX(t, end, duration).SetEase(Ease::Linear);
    }
    TweenHandle Y(Transform* t, float end, float duration) {
        return Tweens::MoveY(t, end, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherEachFromWhereTheLastLeftOff) {
    Transform* t = MakeTransform();
    bool completed = false;
    // The second move covers 1 to 3 between 0.5 s and 1 s, so frame 45 finds it halfway, at 2.
    Tweens::Sequence().Append(X(t, 1, 0.5f)).Append(X(t, 3, 0.5f)).OnComplete([&] { completed = true; });
    Frames(15);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(t->position().x, 1, 1e-3f);
    Frames(15);
    EXPECT_NEAR(t->position().x, 2, 1e-3f);
    // This reaches frame 59, one short of the full second; completion must come in frame 60 and
    // not earlier.
    Frames(14);
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(t->position().x, 3);
}

TEST_F(SequenceTest, JoinRunsWithTheLastAddedAndTheNextAppendWaitsForTheLongest) {
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("B");
    // Join starts b's y move at 0 s along with a's move. The next append waits for the longer of
    // the two, so b's x move spans 1 s to 1.5 s and is halfway at frame 75.
    Tweens::Sequence().Append(X(a, 1, 0.5f)).Join(Y(b, 1, 1)).Append(X(b, 1, 0.5f));
    Frames(15);
    EXPECT_NEAR(a->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(b->position().y, 0.25f, 1e-3f);
    Frames(30);
    EXPECT_EQ(a->position().x, 1);
    EXPECT_NEAR(b->position().y, 0.75f, 1e-3f);
    EXPECT_EQ(b->position().x, 0) << "appended after the longer joined tween";
    Frames(30);
    EXPECT_NEAR(b->position().x, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, CallbacksIntervalsAndInsertsHappenInTimeOrderAtTheirFrames) {
    Transform* t = MakeTransform();
    // Insert positions count from the start of the sequence, not from the last addition. The
    // callback at 0.2 s falls in frame 12 and the y move spans 0.25 s to 0.5 s, inside the
    // existing length. The end therefore stays at 0.5 + 0.25 = 0.75 s, frame 45, where the last
    // callback runs before OnComplete.
    Tweens::Sequence()
        .Append(X(t, 1, 0.5f))
        .AppendCallback([&] { Note("after move x=" + std::to_string(static_cast<int>(t->position().x))); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { Note("after interval"); })
        .InsertCallback(0.2f, [&] { Note("inserted"); })
        .Insert(0.25f, Y(t, 2, 0.25f))
        .OnComplete([&] { Note("complete"); });
    Frames(14);
    EXPECT_EQ(t->position().y, 0) << "the inserted tween starts at 0.25 s";
    Frames(16);
    EXPECT_EQ(t->position().y, 2);
    Frames(30);
    EXPECT_EQ(log, (Notes{"inserted@12", "after move x=1@30", "after interval@45", "complete@45"}));
}

TEST_F(SequenceTest, ACallbackBetweenTwoMovesRunsBeforeTheSecondReadsItsStart) {
    Transform* cam = MakeTransform("Camera");
    // The second move must read its start after the callback has set x to 10. It then runs from 10
    // to 12 and stands at 11 in frame 18; a start read while the sequence was being built would
    // miss the jump.
    Tweens::Sequence()
        .Append(X(cam, 1, 0.2f))
        .AppendCallback([cam] { cam->SetPosition({10, 0, 0}); })
        .Append(X(cam, 12, 0.2f));
    Frames(12);
    EXPECT_NEAR(cam->position().x, 10, 1e-3f);
    Frames(6);
    EXPECT_NEAR(cam->position().x, 11, 1e-3f);
    Frames(6);
    EXPECT_EQ(cam->position().x, 12);
}

TEST_F(SequenceTest, InALongFrameACallbackSeesTheOthersAsTheyStoodAtItsTime) {
    Transform* t = MakeTransform();
    float seen = -1;
    Tweens::Sequence().Append(X(t, 1, 0.5f)).InsertCallback(0.25f, [&] { seen = t->position().x; });
    // One 0.3 s frame passes the callback at 0.25 s. The sequence first brings the move to that
    // time, x = 0.5, runs the callback, then goes on to x = 0.6. Moving the whole frame at once
    // would let the callback see 0.6.
    Frames(1, 0.3f);
    EXPECT_NEAR(seen, 0.5f, 1e-4f);
    EXPECT_NEAR(t->position().x, 0.6f, 1e-4f);
}

TEST_F(SequenceTest, AFinishedMemberNoLongerWritesItsValue) {
    Transform* t = MakeTransform();
    // The interval keeps the sequence active after the move ends in frame 6, so a member that
    // still wrote its value would overwrite the -5 set below.
    Tweens::Sequence().Append(X(t, 1, 0.1f)).AppendInterval(1);
    Frames(10);
    t->SetPosition({-5, 0, 0});
    Frames(10);
    EXPECT_EQ(t->position().x, -5);
}

TEST_F(SequenceTest, CompleteJumpsEveryMemberToItsEndAndFiresTheRemainingCallbacksOnce) {
    Transform* t = MakeTransform();
    int completions = 0;
    SequenceHandle seq = Tweens::Sequence();
    seq.Append(X(t, 1, 0.5f))
        .AppendCallback([&] { Note("a"); })
        .Append(Y(t, 2, 0.5f))
        .AppendCallback([&] { Note("b"); })
        .OnComplete([&] { ++completions; });
    Frames(5);
    // Complete does its work before returning: both callbacks are logged in frame 5, in timeline
    // order, with no further frame needed.
    seq.Complete();
    EXPECT_EQ(t->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(log, (Notes{"a@5", "b@5"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(seq.IsActive());
    // On a sequence that has ended, Complete does nothing, so neither the callbacks nor OnComplete
    // run again.
    seq.Complete();
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, RestartLoopsReplayMembersAndCallbacksEachCycle) {
    Transform* t = MakeTransform();
    // A cycle lasts 15 frames. The move keeps the start value 0 from its first cycle; reading it
    // again in the second would give 1, and the object would not move. Frame 23 is 8 frames into
    // that cycle, hence 8/15.
    Tweens::Sequence().Append(X(t, 1, 0.25f)).AppendCallback([&] { Note("end of cycle"); }).SetLoops(3);
    Frames(15);
    EXPECT_EQ(log, (Notes{"end of cycle@15"}));
    Frames(8);
    EXPECT_NEAR(t->position().x, 8 / 15.0f, 1e-3f) << "the member starts over from its first start value";
    Frames(22);
    EXPECT_EQ(log, (Notes{"end of cycle@15", "end of cycle@30", "end of cycle@45"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, ARestartPutsLaterMembersBackToTheirStart) {
    Transform* t = MakeTransform();
    Tweens::Sequence().Append(X(t, 1, 0.25f)).Append(Y(t, 1, 0.25f)).SetLoops(2);
    // Frame 37 is 7 frames into the second 30-frame cycle. The y move is not due again until frame
    // 45, yet y must already be back at 0, so a restart also rewinds members whose turn has not
    // come.
    Frames(37);
    EXPECT_NEAR(t->position().x, 7 / 15.0f, 1e-3f);
    EXPECT_EQ(t->position().y, 0);
    Frames(23);
    EXPECT_EQ(t->position(), (Vector3{1, 1, 0}));
}

TEST_F(SequenceTest, YoyoLoopsRunTheTimelineBackwardsWithoutCallbacks) {
    Transform* t = MakeTransform();
    // The way back plays the members in reverse order: y returns to 0 during frames 30 to 45, then
    // x during 45 to 60. At frame 53 x has gone back 8 of 15 frames and stands at 7/15. The middle
    // callback is passed again but logs just once, on the way forward.
    Tweens::Sequence()
        .Append(X(t, 1, 0.25f))
        .AppendCallback([&] { Note("middle"); })
        .Append(Y(t, 1, 0.25f))
        .SetLoops(2, LoopType::Yoyo);
    Frames(30);
    EXPECT_NEAR(t->position().x, 1, 1e-4f);
    EXPECT_NEAR(t->position().y, 1, 1e-4f);
    Frames(15);
    EXPECT_NEAR(t->position().x, 1, 1e-4f);
    EXPECT_NEAR(t->position().y, 0, 1e-4f);
    Frames(8);
    EXPECT_NEAR(t->position().x, 7 / 15.0f, 1e-3f);
    Frames(7);
    EXPECT_EQ(t->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(log, (Notes{"middle@15"}));
}

// A swarm gathers, then a callback at the end adds a marker that grows: the added tween
// plays out whether the sequence runs on or is completed at once.
TEST_F(SequenceTest, ACallbackMayAppendToItsOwnSequence) {
    for (bool completeEarly : {false, true}) {
        SCOPED_TRACE(completeEarly ? "completed at once" : "left running");
        // The second case needs a fresh world, so the transforms are made again inside the loop.
        Restart();
        Transform* a = MakeTransform("A");
        Transform* b = MakeTransform("B");
        Transform* marker = MakeTransform("Marker");
        marker->SetLocalScale({0, 0, 0});
        bool completed = false;
        SequenceHandle seq = Tweens::Sequence();
        // The callback runs at 0.25 s, the end of the sequence so far, and its append moves the
        // end to 0.5 s. The sequence has to check its length again after callbacks, or it would
        // complete in frame 15. The lambda holds seq by reference, so the handle must outlive the
        // callback.
        seq.Append(X(a, 1, 0.25f)).Join(X(b, -1, 0.25f)).AppendCallback([&] {
            seq.Append(Tweens::Scale(marker, 1.0f, 0.25f));
        });
        seq.OnComplete([&] { completed = true; });
        Frames(5);
        if (completeEarly) {
            // The tween does not exist until the callback runs inside Complete, so Complete must
            // also finish members added along the way.
            seq.Complete();
            EXPECT_EQ(marker->localScale().x, 1);
            EXPECT_TRUE(completed);
        } else {
            // Frame 22 is 7 frames into the added 15-frame tween, so the scale lies strictly
            // between 0 and 1.
            Frames(17);
            EXPECT_GT(marker->localScale().x, 0);
            EXPECT_LT(marker->localScale().x, 1) << "the added tween runs for its full duration";
            EXPECT_FALSE(completed);
        }
        EXPECT_EQ(a->position().x, 1);
        EXPECT_EQ(b->position().x, -1);
        Frames(15);
        EXPECT_EQ(marker->localScale().x, 1);
        EXPECT_TRUE(completed);
    }
}

TEST_F(SequenceTest, ASequenceCanHoldAnotherWithItsOwnDelayAndCallbacks) {
    Transform* t = MakeTransform();
    SequenceHandle inner = Tweens::Sequence();
    // The inner delay becomes part of the outer timeline: the move spans 0.25 s to 0.5 s and the
    // inner callback falls in frame 30. The outer's last callback is due at the same time and must
    // follow it.
    inner.Append(X(t, 1, 0.25f)).AppendCallback([&] { Note("inner"); }).SetDelay(0.25f);
    Tweens::Sequence()
        .AppendCallback([&] { Note("outer first"); })
        .Append(inner)
        .AppendCallback([&] { Note("outer last"); });
    Frames(14);
    EXPECT_EQ(t->position().x, 0) << "still in the inner delay";
    Frames(16);
    EXPECT_EQ(log, (Notes{"outer first@1", "inner@30", "outer last@30"}));
}

TEST_F(SequenceTest, SequencesOfOnlyCallbacksOrNothingEndInTheirFirstFrame) {
    int calls = 0;
    SequenceHandle callbacks = Tweens::Sequence();
    callbacks.AppendCallback([&] { ++calls; }).AppendCallback([&] { ++calls; });
    // OnComplete fires even with no members, which makes the third call beside the two callbacks.
    SequenceHandle empty = Tweens::Sequence().OnComplete([&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(callbacks.IsActive());
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(SequenceTest, MembersFollowTheirSequenceAndAreNotFoundOnTheirOwn) {
    Transform* t = MakeTransform();
    TweenHandle member = X(t, 1, 0.5f);
    SequenceHandle seq = Tweens::Sequence().Append(member);
    // A member is not found through its target, and Kill and Pause on its own handle are ignored.
    // Otherwise the move could not be halfway at frame 15. ActiveCount counts the sequence alone,
    // and killing that ends the member too.
    EXPECT_EQ(Tweens::Kill(t), 0);
    member.Kill();
    member.Pause();
    Frames(15);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);
    EXPECT_TRUE(member.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    seq.Kill();
    EXPECT_FALSE(member.IsActive());
}

TEST_F(SequenceTest, BadAdditionsAreLoggedAndLeaveTheSequenceAsItWas) {
    LogCapture logs;
    Transform* t = MakeTransform();
    TweenHandle tween = X(t, 1, 0.5f);
    SequenceHandle first = Tweens::Sequence().Append(tween);
    // The tween stays with the first sequence. With the refusals below, second remains empty and
    // so ends in its first frame, while first keeps its one valid member.
    SequenceHandle second = Tweens::Sequence().Append(tween);
    first.Append(first);
    TweenHandle ended = X(t, 1, 0.5f);
    ended.Kill();
    second.Append(ended).Append(TweenHandle{});
    EXPECT_TRUE(logs.Contains("Sequence Append: the tween is already in a sequence"));
    EXPECT_TRUE(logs.Contains("Sequence Append: a sequence cannot contain itself"));
    EXPECT_TRUE(logs.Contains("Sequence Append: the tween has ended"));
    EXPECT_TRUE(logs.Contains("Sequence Append: no tween"));
    Frames(1);
    EXPECT_FALSE(second.IsActive()) << "nothing was added to it";
    EXPECT_TRUE(first.IsActive());
}

TEST_F(SequenceTest, AMemberWhoseTargetIsDestroyedIsSkippedAndTheRestGoesOn) {
    Transform* gone = MakeTransform("Gone");
    Transform* stays = MakeTransform("Stays");
    bool completed = false;
    Tweens::Sequence().Append(X(gone, 1, 0.25f)).Join(X(stays, 1, 0.5f)).OnComplete([&] { completed = true; });
    Frames(5);
    // The joined move still needs its full 0.5 s, so the sequence completes in frame 30 as if
    // nothing had been lost.
    Destroy(gone->gameObject());
    Frames(25);
    EXPECT_TRUE(completed);
    EXPECT_EQ(stays->position().x, 1);
}

TEST_F(SequenceTest, ASequenceDiesWithItsTargetWithoutRunningItsCallbacks) {
    GameObject* owner = Make("Owner");
    Transform* t = MakeTransform();
    // Passing the owner ties the sequence to that object's life, although the member moves a
    // different transform that stays alive.
    SequenceHandle seq = Tweens::Sequence(owner);
    seq.Append(X(t, 1, 0.5f)).AppendCallback([&] { Note("callback"); }).OnComplete([&] { Note("complete"); });
    Frames(5);
    // The destruction takes effect at the end of frame 6, after the sequence has advanced once
    // more, so x stops at 6/30 = 0.2.
    Destroy(owner);
    Frames(60);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_NEAR(t->position().x, 6 / 30.0f, 1e-3f) << "the member stopped with the sequence, at the frame's end";
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheRestOfTheStep) {
    SequenceHandle seq = Tweens::Sequence();
    // Both callbacks are due at time 0 in the same step, so the sequence must notice the kill
    // between them.
    seq.AppendCallback([&] {
           Note("first");
           seq.Kill();
       })
        .AppendCallback([&] { Note("second"); });
    Frames(2);
    EXPECT_EQ(log, (Notes{"first@1"}));
}

TEST_F(SequenceTest, ACallbackThatCompletesItsSequenceFinishesItAfterTheStep) {
    Transform* t = MakeTransform();
    SequenceHandle seq = Tweens::Sequence();
    // Complete is called while the sequence is in the middle of a step, so the jump to the end
    // waits until that step is over. It still happens in frame 1: the move reaches 1, then the end
    // callback and OnComplete run.
    seq.AppendCallback([&] { seq.Complete(); })
        .Append(X(t, 1, 1))
        .AppendCallback([&] { Note("end"); })
        .OnComplete([&] { Note("complete"); });
    Frames(1);
    EXPECT_EQ(t->position().x, 1);
    EXPECT_EQ(log, (Notes{"end@1", "complete@1"}));
}

} // namespace
} // namespace eng::test
