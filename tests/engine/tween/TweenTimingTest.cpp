/*
 * Checks which frame a tween moves, loops and completes in, under delays, pauses, time scales and
 * long frames. Frames() advances the world by 1/60 s steps unless given another length, so
 * expected values follow from elapsed time over duration. Many tests stop one frame before a
 * boundary and then step over it, which catches an error of a single frame. Linear easing is used
 * where a value in mid-motion has to be worked out by hand.
 */
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/tween/TweenWorld.h"

namespace eng::test {
namespace {

class TweenTimingTest : public TweenWorld {
protected:
    // The value after each of `frames` frames.
    std::vector<float> Track(Values* v, int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(v->number);
        }
        return out;
    }
};

// Runs a function in the Update of its first frame.
struct OnFirstUpdate : Behaviour {
    std::function<void()> fn;
    void Update() override {
        // The exchange empties fn before the old function is called, so it runs once even though
        // Update comes back each frame.
        if (fn) std::exchange(fn, nullptr)();
    }
};

TEST_F(TweenTimingTest, ATweenMadeDuringAFrameFirstMovesInTheNext) {
    Values* v = MakeValues();
    bool completed = false;
    Frames(3);
    Make("Starter")->AddComponent<OnFirstUpdate>()->fn = [&] {
        Number(v, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    };
    Frames(1);
    EXPECT_EQ(v->number, 0) << "the frame it was made in";
    // One frame of 1/60 s out of 0.5 s is 1/30 of the way. Counting the frame the tween was made
    // in would finish it a frame early.
    Frames(1);
    EXPECT_NEAR(v->number, 1 / 30.0f, 1e-4f);
    Frames(28);
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed) << "0.5 s after it was made";
}

TEST_F(TweenTimingTest, DelayHoldsTheStartAndShiftsTheEnd) {
    Values* v = MakeValues();
    v->number = 5;
    bool completed = false;
    Number(v, 1, 0.5f).SetDelay(0.25f).OnComplete([&] { completed = true; });
    // The delay is 15 frames, so at 14 the value is untouched. Frame 44 is the 29th of motion, and
    // frame 45 ends delay and motion together.
    Frames(14);
    EXPECT_EQ(v->number, 5);
    Frames(30);
    EXPECT_FALSE(completed);
    EXPECT_NE(v->number, 1);
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(v->number, 1);
}

TEST_F(TweenTimingTest, RestartLoopsReplayFromTheStartAndCompleteOnceAtTheEnd) {
    Values* v = MakeValues();
    int completions = 0;
    Number(v, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    Frames(15);
    EXPECT_NEAR(v->number, 0.5f, 1e-3f);
    Frames(14);
    EXPECT_NEAR(v->number, 29 / 30.0f, 1e-3f);
    // Frame 30 belongs to the second cycle, so it shows 0 rather than 1. Only the last cycle,
    // ending at frame 90, stays on the end value.
    Frames(1);
    EXPECT_NEAR(v->number, 0, 1e-3f) << "the second cycle starts over";
    Frames(15);
    EXPECT_NEAR(v->number, 0.5f, 1e-3f);
    Frames(44);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(v->number, 1);
}

TEST_F(TweenTimingTest, YoyoLoopsRunBackAndAnEvenCountEndsAtTheStart) {
    Values* v = MakeValues();
    bool completed = false;
    Number(v, 1, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Frames(15);
    EXPECT_NEAR(v->number, 0.25f, 1e-3f);
    // Frame 45 is halfway back. Running the same curve in reverse gives 0.5 * 0.5 = 0.25 again;
    // easing anew from 1 down to 0 would give 0.75.
    Frames(30);
    EXPECT_NEAR(v->number, 0.25f, 1e-3f) << "the way back mirrors the way there";
    Frames(15);
    EXPECT_TRUE(completed);
    EXPECT_EQ(v->number, 0);
}

TEST_F(TweenTimingTest, ForeverYoyoKeepsPulsingUntilKilled) {
    Values* v = MakeValues();
    TweenHandle h = Number(v, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    for (int cycle = 0; cycle < 20; ++cycle) {
        Frames(30);
        // Cycles count from 0, so even ones end at 1 and odd ones at 0. The value does not jump at
        // a Yoyo boundary, so the check holds whichever cycle the frame is counted to.
        EXPECT_NEAR(v->number, cycle % 2 == 0 ? 1 : 0, 1e-3f) << "cycle " << cycle;
    }
    EXPECT_TRUE(h.IsActive());
    h.Kill();
    const float at = v->number;
    Frames(10);
    EXPECT_EQ(v->number, at);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTimingTest, ForeverRestartWrapsEachCycle) {
    Values* v = MakeValues();
    Number(v, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    Frames(30 * 7 + 15);
    EXPECT_NEAR(v->number, 0.5f, 1e-3f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTimingTest, TimeScaleZeroHoldsGameTimeTweensButNotRealTimeOnes) {
    Values* game = MakeValues("Game");
    Values* real = MakeValues("Real");
    Values* unscaled = MakeValues("Unscaled");
    Number(game, 1, 0.5f);
    Number(real, 1, 0.5f).SetUpdate(true);
    Number(unscaled, 1, 0.5f).SetUnscaled(true);
    Frames(10);
    const float held = game->number;
    Time::SetTimeScale(0);
    // With the first 10 frames this makes 30 real ones, enough for the two tweens on real time.
    // The game-time tween has used only 10 and needs the last 20 after the scale returns to 1.
    Frames(20);
    EXPECT_EQ(game->number, held);
    EXPECT_EQ(real->number, 1);
    EXPECT_EQ(unscaled->number, 1);
    Time::SetTimeScale(1);
    Frames(20);
    EXPECT_EQ(game->number, 1);
}

TEST_F(TweenTimingTest, HalfTimeScaleTakesTwiceTheFrames) {
    Values* v = MakeValues();
    bool completed = false;
    Number(v, 1, 0.5f).OnComplete([&] { completed = true; });
    Time::SetTimeScale(0.5f);
    // At half scale a frame advances the tween by 1/120 s, so 0.5 s takes 60 frames.
    Frames(59);
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTimingTest, PauseHoldsTheTweenAndPlayGoesOnFromThere) {
    Values* v = MakeValues();
    TweenHandle h = Number(v, 1, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // The 30 paused frames would be enough to finish the tween. Since they do not count, it still
    // needs exactly 15 frames after Play.
    Frames(30);
    EXPECT_NEAR(v->number, 0.5f, 1e-3f);
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    Frames(14);
    EXPECT_LT(v->number, 1);
    Frames(1);
    EXPECT_EQ(v->number, 1);
}

TEST_F(TweenTimingTest, ManyCyclesInOneLongFrameLandOnTheRightPhase) {
    Values* v = MakeValues();
    Number(v, 1, 0.1f).SetEase(Ease::Linear).SetLoops(5, LoopType::Yoyo);
    // 0.25 s is 2.5 cycles of 0.1 s. The third cycle runs forward, so its middle is 0.5. The next
    // frame reaches all five cycles, and an odd count ends at 1.
    Frames(1, 0.25f);
    EXPECT_NEAR(v->number, 0.5f, 1e-3f) << "halfway through the third cycle";
    Frames(1, 0.25f);
    EXPECT_EQ(v->number, 1) << "five cycles end at the end value";
}

} // namespace
} // namespace eng::test
