/*
 * Checks how tweens end: by Kill or Complete, through their target or a linked object being
 * destroyed, through an engine restart, or by an exception. A test typically starts a tween, runs
 * some frames, ends it, then runs more frames to show that nothing moves or fires afterwards.
 * Handles are used again after their tween is gone, since such calls must have no effect.
 * Callbacks count into locals of the test, which outlive the frames run there.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/engine/tween/TweenWorld.h"

namespace eng::test {
namespace {

class TweenLifeTest : public TweenWorld {};

TEST_F(TweenLifeTest, KillStopsWhereTheTweenIsAndCompletesOnlyWhenAsked) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill completing" : "plain kill");
        Restart();
        Values* v = MakeValues();
        int completions = 0;
        TweenHandle h = Number(v, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        // Fifteen of 30 linear frames put the value at 0.5. A plain kill leaves it there, while a
        // completing kill moves it to 1 and fires OnComplete.
        Frames(15);
        h.Kill(complete);
        EXPECT_FALSE(h.IsActive());
        const float at = v->number;
        EXPECT_NEAR(at, complete ? 1 : 0.5f, 1e-3f);
        Frames(30);
        // The second kill hits a tween that is already gone, so it must neither move the value nor
        // raise the count.
        h.Kill(complete);
        EXPECT_EQ(v->number, at);
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

TEST_F(TweenLifeTest, CompleteLandsOnTheEndAndFiresOnCompleteOnceEvenDuringTheDelay) {
    Values* v = MakeValues();
    v->number = 2;
    int completions = 0;
    TweenHandle h = Number(v, 5, 1).SetDelay(1).OnComplete([&] { ++completions; });
    // Three frames are well inside the 60-frame delay, so Complete has to jump over both the delay
    // and the motion. The 120 frames run later cover the whole original schedule and would expose
    // a second completion.
    Frames(3);
    h.Complete();
    EXPECT_EQ(v->number, 5);
    EXPECT_EQ(completions, 1);
    h.Complete();
    h.Kill(true);
    Frames(120);
    EXPECT_EQ(completions, 1);
}

// An endless tween has no last cycle, so Complete uses the end of the current one. With cycles of
// 30 frames, frame 40 is in the second: Restart ends that at 1, but Yoyo is on its way back and
// ends at 0. At frame 20 Yoyo is still going forward and ends at 1.
TEST_F(TweenLifeTest, CompletingAnEndlessTweenEndsTheCycleItIsIn) {
    struct Row {
        LoopType type;
        int frames;
        float expected;
    } rows[] = {
        {LoopType::Restart, 40, 1},
        {LoopType::Yoyo, 20, 1},
        {LoopType::Yoyo, 40, 0},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.frames);
        Restart();
        Values* v = MakeValues();
        bool completed = false;
        TweenHandle h = Number(v, 1, 0.5f).SetLoops(-1, r.type).OnComplete([&] { completed = true; });
        Frames(r.frames);
        h.Complete();
        EXPECT_EQ(v->number, r.expected);
        EXPECT_TRUE(completed);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenLifeTest, KillByTargetTouchesOnlyThatTargetsTweens) {
    Transform* a = MakeTransform("A");
    Transform* b = MakeTransform("B");
    int completions = 0;
    Tweens::MoveX(a, 1, 1).OnComplete([&] { ++completions; });
    Tweens::Scale(a, 2.0f, 1).OnComplete([&] { ++completions; });
    TweenHandle other = Tweens::MoveX(b, 1, 1);
    Frames(10);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 0) << "the object is not the target; its transform is";
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->position().x, 1);
    EXPECT_EQ(a->localScale().x, 2);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);

    Tweens::MoveY(a, 1, 1);
    // The two are the move of b, which the kill by target left alone, and the new MoveY. KillAll
    // does not complete them, so y stays 0 through the 60 frames that follow.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(60);
    EXPECT_EQ(a->position().y, 0);
}

TEST_F(TweenLifeTest, CompleteByTargetFinishesThemAll) {
    Transform* a = MakeTransform("A");
    Tweens::MoveX(a, 3, 1);
    Tweens::MoveY(a, 4, 2);
    // No frame has run yet, so both tweens go straight from creation to their ends. Each must
    // write only its own axis, or the second would undo the first.
    EXPECT_EQ(Tweens::Complete(a), 2);
    EXPECT_EQ(a->position(), (Vector3{3, 4, 0}));
}

TEST_F(TweenLifeTest, ADestroyedTargetEndsItsTweensQuietly) {
    struct Row {
        const char* name;
        bool destroyComponent;
    } rows[] = {{"object destroyed", false}, {"component destroyed", true}};
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        Restart();
        Values* v = MakeValues();
        // The transform and the component sit on one object, but are separate targets. Destroying
        // the object ends both tweens; destroying the component ends only the number tween.
        Transform* t = v->transform();
        bool moveDone = false, numberDone = false;
        TweenHandle move = Tweens::Move(t, {5, 5, 0}, 0.5f).OnComplete([&] { moveDone = true; });
        TweenHandle number = Number(v, 1, 0.5f).OnComplete([&] { numberDone = true; });
        Frames(10);
        if (r.destroyComponent) Destroy(v);
        else Destroy(t->gameObject());
        Frames(1);
        EXPECT_FALSE(number.IsActive()) << "inactive as soon as the target is gone";
        EXPECT_EQ(move.IsActive(), r.destroyComponent);
        Frames(40);
        EXPECT_FALSE(numberDone);
        EXPECT_EQ(moveDone, r.destroyComponent) << "the transform's tween goes on when only the component goes";
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        // The getter and setter hold a raw pointer to the destroyed component, so calls through
        // the old handle must not reach them.
        number.Complete();
        number.SetDelay(1).Kill(true);
    }
}

TEST_F(TweenLifeTest, ALinkedObjectEndsTheTweenWhenItIsDestroyed) {
    Values* v = MakeValues();
    GameObject* owner = Make("Owner");
    bool completed = false;
    // The link is a second lifetime beside the target's: v stays alive here, yet the tween stops
    // after about 5 of its 30 frames.
    TweenHandle h = Number(v, 1, 0.5f).SetLink(owner).OnComplete([&] { completed = true; });
    Frames(5);
    Destroy(owner);
    Frames(40);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_LT(v->number, 1);
}

TEST_F(TweenLifeTest, HandlesStaySafeAcrossAnEngineRestartAndTheNewEngineStartsEmpty) {
    Values* v = MakeValues();
    TweenHandle h = Number(v, 1, 1);
    Frames(2);
    Restart();
    // The old engine took its objects and tweens with it, so v must not be read from here on. The
    // handle must notice this itself and report inactive.
    EXPECT_FALSE(h.IsActive());
    h.SetEase(Ease::Linear).Pause();
    h.Kill(true);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Values* fresh = MakeValues();
    Number(fresh, 1, 0.25f);
    Frames(15);
    EXPECT_EQ(fresh->number, 1);
}

TEST_F(TweenLifeTest, AFaultySetterStopsOnlyItsTweenAndAFaultyCallbackIsLogged) {
    LogCapture logs;
    Values* v = MakeValues();
    int frames = 0;
    Tweens::To(v, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 0.5f)
        .OnUpdate([&] { ++frames; });
    TweenHandle fine = Number(v, 1, 0.5f).OnComplete([] { throw std::runtime_error("callback broke"); });
    Frames(30);
    // The setter throws on its first use and the tween stops there, before OnUpdate gets a turn.
    // The other tween still reaches 1 and counts as finished although its callback throws.
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(logs.Contains("Tween on 'Values' stopped: setter broke"));
    EXPECT_TRUE(logs.Contains("callback broke"));
    EXPECT_EQ(v->number, 1);
    EXPECT_FALSE(fine.IsActive());
}

TEST_F(TweenLifeTest, OnUpdateRunsEachFrameOfMotionButNotDuringTheDelay) {
    Values* v = MakeValues();
    std::vector<float> seen;
    Number(v, 1, 0.1f).SetEase(Ease::Linear).SetDelay(0.05f).OnUpdate([&] { seen.push_back(v->number); });
    Frames(20);
    // The delay runs out in frame 3 and the motion ends in frame 9, which makes 7 updates with
    // both frames included. Frames 1 and 2 report nothing, nor do those after the end.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.back(), 1);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
}

TEST_F(TweenLifeTest, ATweenStartedFromOnCompleteRunsFromTheNextFrame) {
    Values* v = MakeValues();
    // This adds a tween while the tweens are being advanced. The new one must wait for the next
    // frame, so the value still reads 1 at frame 15 and reaches 0 exactly 15 frames later.
    Number(v, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] { Number(v, 0, 0.25f).SetEase(Ease::Linear); });
    Frames(15);
    EXPECT_EQ(v->number, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(15);
    EXPECT_EQ(v->number, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
} // namespace eng::test
