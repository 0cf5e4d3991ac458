/*
 * Rubs or clears strips of peel and releases the finger, then reads which steps the level has
 * marked as done. The level tests its current step on a release, moves on by at most one step, and
 * ignores a release that comes within StepDura of the last step or of the start. Begin must follow
 * Build, because the level resets its steps and puts the tools away in its first frame, and the
 * eraser is chosen after that.
 */
#include "game/levels/Level_EraseCommon2.h"

#include <string>

#include "game/mechanics/CommonToolSetup.h"
#include "tests/game/mechanics/EraseLevelWorld.h"

namespace {

using eng::Vector2;

// Three strips of peel, top to bottom, each over a target of its own step.
class EraseCommon2Test : public mechanics_test::EraseLevelWorld {
protected:
    Level_EraseCommon2* Build(int steps = 3) {
        level = MakeLevel<Level_EraseCommon2>();
        GiveEraser(level);
        GiveAnimator(level, {"succ", "complete0", "complete1", "complete2"});
        level->onSucc.AddListener([this] { ++passes; });
        for (int i = 0; i < steps; ++i) {
            // The strips lie at y = 1.5, 0 and -1.5, and being one unit high they leave gaps of
            // half a unit.
            Vector2 at{0, 1.5f - 1.5f * static_cast<float>(i)};
            strips.push_back(Cover(("Strip" + std::to_string(i)).c_str(), at, {2, 1}, level->transform()));
            // The first step is authored as already complete, so a level that failed to reset it
            // would be caught.
            level->EraseSteps.push_back({{TargetBox("Fruit", at, {0.3f, 0.3f}, level->transform())}, i == 0});
        }
        return level;
    }

    void Begin() {
        Frames(1);
        CommonToolSetup::SelectOnlyTool(*level, true);
        // Outlasts StepDura, so the first release of a test is not turned away as too early.
        Seconds(0.2f);
    }

    std::string Completed() const {
        std::string s;
        // One digit for each step's animator flag, first step on the left: "110" means the first
        // two are done.
        for (int i = 0; i < 3; ++i) s += level->Anim->GetBool("complete" + std::to_string(i)) ? '1' : '0';
        return s;
    }

    Level_EraseCommon2* level = nullptr;
    std::vector<eng::DestructibleSprite*> strips;
    int passes = 0;
};

TEST_F(EraseCommon2Test, StartsWithNoStepDoneAndNoToolUntilTheGameFlowPicksTheEraser) {
    Build();
    Frames(1);
    EXPECT_FALSE(level->EraseSteps[0].IsComplete) << "authored as done, reset at start";
    EXPECT_FALSE(level->Eraser->activeSelf());
    EXPECT_FALSE(level->Pencil->Enable);
    EXPECT_FALSE(level->EraserButton->IsSelect);
}

TEST_F(EraseCommon2Test, EachReleaseCompletesAtMostTheCurrentStepAndNotTooSoonAfterTheLast) {
    Build();
    Begin();
    // With everything uncovered from the outset, the order and the pause between steps are all
    // that can hold a step back.
    for (eng::DestructibleSprite* s : strips) s->Clear();
    struct Step {
        float wait;
        std::string completed;
        int step;
        bool won;
    };
    const Step steps[] = {
        {0, "100", 1, false},     // the first release after everything was rubbed
        {0, "100", 1, false},     // too soon after the last step
        {0.15f, "110", 2, false}, // the next release completes only the next step
        {0.15f, "111", 3, true},  // the last step wins on its release
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.completed);
        Seconds(s.wait);
        // The point is far from the strips, so the tap supplies a release and rubs nothing.
        Tap({3, 5});
        EXPECT_EQ(Completed(), s.completed);
        EXPECT_EQ(level->step(), s.step);
        EXPECT_EQ(level->IsSucc(), s.won);
    }
    EXPECT_TRUE(level->Anim->GetBool("succ"));
    EXPECT_EQ(passes, 1);
    level->OnSuccAnimFinish();
    EXPECT_EQ(host->successes, 1);
}

TEST_F(EraseCommon2Test, OnlyTheCurrentStepIsTestedSoALaterStripRubbedEarlyWaitsItsTurn) {
    Build();
    Begin();
    strips[2]->Clear();
    Tap({3, 5});
    EXPECT_EQ(Completed(), "000");
    // The middle strip rubbed by the finger, the top one still whole.
    Scrub({0, 0}, {0.6f, 0.6f}, 0.15f);
    // The scrubbed patch of 0.6 by 0.6 covers the middle target of 0.3 by 0.3, so that step would
    // pass if it were tested; the first step still blocks it.
    Release();
    EXPECT_EQ(Completed(), "000");

    strips[0]->Clear();
    // One strip is cleared here, yet three releases complete three steps, since the other two
    // targets were uncovered earlier and waited for their turn.
    for (const char* expected : {"100", "110", "111"}) {
        Seconds(0.15f);
        Tap({3, 5});
        EXPECT_EQ(Completed(), expected);
    }
    EXPECT_TRUE(level->IsSucc());
}

TEST_F(EraseCommon2Test, WithoutStepsTheFirstReleaseLaterThanStepDuraAfterTheStartWins) {
    // With no steps there is nothing left to uncover, so the time since the start is the one
    // condition.
    Build(0);
    Frames(1);
    Tap({3, 5});
    EXPECT_FALSE(level->IsSucc()) << "released within StepDura of the start";
    Seconds(0.1f);
    Tap({3, 5});
    EXPECT_TRUE(level->IsSucc());
}

TEST_F(EraseCommon2Test, ADecoyEarnsTheWrongMarkWithTheEraserAndAPencilDrawingToo) {
    Build();
    Begin();
    eng::GameObject* stem = Make("Stem", level->transform());
    stem->transform()->SetPosition({0, 3});
    level->OnEraseFalse(stem->transform());
    EXPECT_EQ(Children(level->gameObject(), "WrongTip"), 1);
    // Lets the first mark disappear, so the count of 1 further down belongs to the drawing alone.
    Seconds(1.2f);
    level->Pencil->Points = {{-2, 0, 0}, {2, 0, 0}};
    level->OnDrawEnd();
    EXPECT_TRUE(level->Pencil->Points.empty());
    EXPECT_EQ(Children(level->gameObject(), "WrongTip"), 1);
    Seconds(1.2f);
    // The same decoy is tried again with the eraser off and must now earn nothing.
    level->SetUseErase(false);
    level->OnEraseFalse(stem->transform());
    EXPECT_EQ(Children(level->gameObject(), "WrongTip"), 0);
}

} // namespace
