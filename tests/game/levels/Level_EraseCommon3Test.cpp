/*
 * Wipes areas of a mirror in strokes and counts their solid pixels to see what the level accepts,
 * spoils or restores. A press with the eraser restores the picture and starts a stroke, timed
 * checks during it look for rubbed error areas, and the release decides. The win needs all targets
 * wiped in that one stroke, with no error area found rubbed before they were done. A failed stroke
 * is undone at once if an animation answers it, otherwise half a second later or at the next
 * press. The host hears of the win through OnSuccAnimFinish.
 */
#include "game/levels/Level_EraseCommon3.h"

#include <string>

#include "engine/core/Time.h"
#include "game/mechanics/CommonToolSetup.h"
#include "tests/game/mechanics/EraseLevelWorld.h"

namespace {

using eng::Vector2;

// The fog patches are one unit apart and the frame's lower edge, at y = 1.75, is 1.25 above them,
// so wiping one area leaves the others whole.
constexpr Vector2 LeftFog{-1, 0}, RightFog{1, 0}, FogSize{1, 1};
constexpr Vector2 Frame{0, 2}, FrameSize{2, 0.5f};

// A mirror: two patches of fog to wipe, a frame above them not to be rubbed, and drops
// that vanish with the win. Areas are measured by their pixels; none needs a collider.
class EraseCommon3Test : public mechanics_test::EraseLevelWorld {
protected:
    EraseCommon3Test() {
        level = MakeLevel<Level_EraseCommon3>();
        level->Stamp = GiveEraser(level, 0.5f);
        // The first list holds booleans, which stay set; the second holds a trigger, which the
        // tests must reset before using it again.
        GiveAnimator(level, {"succ", "leftOnly"}, {"frameRubbed"});
        left = Area("LeftFog", LeftFog, FogSize);
        right = Area("RightFog", RightFog, FogSize);
        frame = Area("Frame", Frame, FrameSize);
        drops = Area("Drops", {0, -2}, {1, 0.5f});
        level->TargetAreas = {{left}, {right}};
        // The frame counts as rubbed once a share of 0.05 of its solid pixels is gone, so a slight
        // touch is not an error.
        level->ErrorAreas = {{frame, 0.05f, "frameRubbed"}};
        level->FinalHideAreas = {{drops}};
        level->onEraseStart.AddListener([this] { ++eraseStarts; });
    }

    eng::DestructibleSprite* Area(const char* name, Vector2 at, Vector2 size) { return Cover(name, at, size, level->transform(), false); }

    void Begin() {
        Frames(1);
        CommonToolSetup::SelectOnlyTool(*level, true);
        Seconds(0.2f);
        // These counts are the measure of "whole" for the rest of the test, so they have to be
        // taken while nothing is rubbed.
        whole = {left->SolidPixelCount(), right->SolidPixelCount(), frame->SolidPixelCount()};
    }

    // The fog patch wiped edge to edge, the finger kept down.
    void Wipe(Vector2 fog, bool press) { Scrub(fog, FogSize, 0.2f, press); }
    // Passing false for press carries on the stroke already begun; true starts a new one, and with
    // it restores the picture.
    void RubFrame(bool press) {
        Scrub(Frame, FrameSize, 0.2f, press);
        Seconds(0.15f);  // long enough for an error check to see it
    }

    bool Whole(eng::DestructibleSprite* area, int initial) const { return area->SolidPixelCount() == initial; }
    bool AllWhole() const { return Whole(left, whole[0]) && Whole(right, whole[1]) && Whole(frame, whole[2]); }

    Level_EraseCommon3* level = nullptr;
    eng::DestructibleSprite *left = nullptr, *right = nullptr, *frame = nullptr, *drops = nullptr;
    std::array<int, 3> whole{};
    int eraseStarts = 0;
};

TEST_F(EraseCommon3Test, EveryTargetWipedInOneStrokeWinsOnTheRelease) {
    Begin();
    Wipe(LeftFog, true);
    // The finger stays down between the patches. A new press here would bring the left fog back.
    Wipe(RightFog, false);
    EXPECT_FALSE(level->IsSucc());
    Release();
    ASSERT_TRUE(level->IsSucc());
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_FALSE(right->gameObject()->activeSelf());
    EXPECT_FALSE(right->enabled());
    EXPECT_FALSE(drops->gameObject()->activeSelf()) << "final-hide areas go with the win";
    EXPECT_TRUE(Whole(frame, whole[2]));
    EXPECT_TRUE(level->Anim->GetBool("succ"));
    EXPECT_FALSE(level->erasing());
    EXPECT_FALSE(level->Stamp->enabled());
    // A second passes to show that the win is not reported by time alone.
    Seconds(1);
    EXPECT_EQ(host->successes, 0);
    level->OnSuccAnimFinish();
    EXPECT_EQ(host->successes, 1);
}

TEST_F(EraseCommon3Test, TwoStrokesDoNotWinBecauseEveryPressRestoresThePicture) {
    Begin();
    Wipe(LeftFog, true);
    Release();
    // Less than a fiftieth, 2 %, of the patch is left, so the wipe itself was good enough and only
    // the release came too early.
    EXPECT_LT(left->SolidPixelCount(), whole[0] / 50) << "a failed stroke stays on screen for a moment";
    Wipe(RightFog, true);
    EXPECT_TRUE(Whole(left, whole[0])) << "the second press restored the first patch";
    Release();
    EXPECT_FALSE(level->IsSucc());
}

TEST_F(EraseCommon3Test, AnErrorAreaRubbedBeforeTheTargetsAreDoneSpoilsTheStroke) {
    struct Case {
        const char* anim;
        bool restoredAtOnce;
    };
    // A named trigger makes the restore immediate; a blank AnimId counts as no animation and
    // leaves the delayed restore.
    for (const Case& c : {Case{"frameRubbed", true}, Case{" ", false}}) {
        SCOPED_TRACE(std::string("AnimId '") + c.anim + "'");
        level->ErrorAreas[0].AnimId = c.anim;
        level->Anim->ResetTrigger("frameRubbed");
        // Waits out the half second restore of the case before, since Begin records the pixel
        // counts anew and would otherwise take a rubbed picture for a whole one.
        Seconds(0.6f);
        Begin();
        RubFrame(true);
        EXPECT_TRUE(level->wrong());
        Wipe(LeftFog, false);
        Wipe(RightFog, false);
        Release();
        EXPECT_FALSE(level->IsSucc()) << "every target was wiped, but too late";
        EXPECT_EQ(level->Anim->GetBool("frameRubbed"), c.restoredAtOnce) << "the error area's trigger answers";
        EXPECT_EQ(AllWhole(), c.restoredAtOnce);
        // The two waits bracket the delay: at 0.45 s the unanswered stroke is still visible, at
        // 0.55 s it has been restored.
        Seconds(0.45f);
        EXPECT_EQ(AllWhole(), c.restoredAtOnce);
        Seconds(0.1f);
        EXPECT_TRUE(AllWhole());
    }
}

TEST_F(EraseCommon3Test, StrayingIntoAnErrorAreaAfterTheTargetsAreDoneIsForgivenAndRepaired) {
    Begin();
    Wipe(LeftFog, true);
    Wipe(RightFog, false);
    // The same rubbing and pause as in the spoiled stroke; the difference is that both targets are
    // already done when the check comes.
    RubFrame(false);
    EXPECT_FALSE(level->wrong());
    EXPECT_FALSE(Whole(frame, whole[2]));
    Release();
    EXPECT_TRUE(level->IsSucc());
    EXPECT_TRUE(Whole(frame, whole[2]));
}

TEST_F(EraseCommon3Test, ErrorAreasAreCheckedOnlyEveryCheckInterval) {
    // RubFrame pauses for 0.15 s, far below this interval, so the stroke ends before a check can
    // fall due.
    level->CheckInterval = 100;
    Begin();
    RubFrame(true);
    EXPECT_FALSE(level->wrong()) << "no check has run yet";
    Wipe(LeftFog, false);
    Wipe(RightFog, false);
    Release();
    EXPECT_TRUE(level->IsSucc());
}

TEST_F(EraseCommon3Test, AFailedStrokeIsRestoredHalfASecondLaterUnlessANewPressComesFirst) {
    Begin();
    Wipe(LeftFog, true);
    Release();
    Seconds(0.4f);
    EXPECT_FALSE(Whole(left, whole[0]));
    Seconds(0.15f);
    EXPECT_TRUE(Whole(left, whole[0]));

    Wipe(LeftFog, true);
    Release();
    Seconds(0.2f);
    Press(RightFog);
    EXPECT_TRUE(Whole(left, whole[0])) << "the press restores at once";
    Move(RightFog + Vector2{0.3f, 0.3f}, 0.1f);
    int rubbed = right->SolidPixelCount();
    EXPECT_LT(rubbed, whole[1]);
    // By now 0.9 s have passed since the release. Had the old restore still been pending, it would
    // have filled in the right patch in the middle of the new stroke.
    Seconds(0.6f);
    EXPECT_EQ(right->SolidPixelCount(), rubbed) << "the delayed restore was cancelled";
    Release();
}

TEST_F(EraseCommon3Test, APartialAnswerPlaysTheBooleanOfTheFirstTargetDoneAndRestoresAtOnce) {
    // With an animation on the finished target the failed stroke has an answer, so the picture is
    // restored at the release and not after the delay.
    level->TargetAreas[0].AnimId = "leftOnly";
    Begin();
    Wipe(LeftFog, true);
    Release();
    EXPECT_FALSE(level->IsSucc());
    EXPECT_TRUE(level->Anim->GetBool("leftOnly"));
    EXPECT_TRUE(AllWhole());
}

TEST_F(EraseCommon3Test, StrokesBeginOnlyWithTheEraserAndTheToolRubsOnlyDuringOne) {
    Frames(1);
    EXPECT_FALSE(level->Stamp->enabled()) << "idle";
    Scrub(LeftFog, FogSize, 0.2f);
    Release();
    EXPECT_EQ(eraseStarts, 0) << "no tool yet";
    EXPECT_FALSE(level->erasing());

    Begin();
    // Spoils the patch directly, outside any stroke, so that the press below has something to
    // restore.
    left->StampCircle(LeftFog, 0.3f);
    Press(RightFog);
    EXPECT_EQ(eraseStarts, 1);
    EXPECT_TRUE(level->erasing());
    EXPECT_TRUE(level->Stamp->enabled());
    EXPECT_TRUE(Whole(left, whole[0])) << "each press starts from the whole picture";
    Release();
    EXPECT_FALSE(level->erasing());
    EXPECT_FALSE(level->Stamp->enabled());

    // Called without a press, this must start erasing and switch the tool on just as a press does.
    level->EnableErase();
    EXPECT_TRUE(level->erasing());
    EXPECT_TRUE(level->Stamp->enabled());
}

TEST_F(EraseCommon3Test, DecoysEarnNothingButAPencilDrawingEarnsTheWrongMark) {
    Begin();
    level->OnEraseFalse(level->transform());
    EXPECT_EQ(Children(level->gameObject(), "WrongTip"), 0);
    level->Pencil->Points = {{-2, 0, 0}, {2, 0, 0}};
    level->OnDrawEnd();
    EXPECT_TRUE(level->Pencil->Points.empty());
    EXPECT_EQ(Children(level->gameObject(), "WrongTip"), 1);
}

class EraseTargetTest : public mechanics_test::EraseLevelWorld {};

TEST_F(EraseTargetTest, CompletenessFollowsTheShareOfSolidPixelsGone) {
    struct Case {
        const char* what;
        uint8_t alpha;
        float percent;
        float rubRadius;
        bool active;
        bool complete;
    };
    // A circle of radius 0.3 removes 3.14 * 0.09, about 0.28, of a one-unit square: enough for a
    // percent of 0.25 but not for 0.3. An alpha of 100 is below what counts as solid, so the
    // starting count is zero and an active area is never complete, even at percent 0. Being
    // inactive overrides both rules.
    const Case cases[] = {
        {"untouched", 255, 0.99f, 0, true, false},
        {"percent 0 is done from the start", 255, 0, 0, true, true},
        {"inactive is always done", 255, 0.99f, 0, false, true},
        {"about 28 % rubbed, 25 % asked", 255, 0.25f, 0.3f, true, true},
        {"about 28 % rubbed, 30 % asked", 255, 0.3f, 0.3f, true, false},
        {"no solid pixels at the start", 100, 0, 0, true, false},
        {"no solid pixels at the start, inactive", 100, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EraseTarget target{Cover("Area", {0, 0}, {1, 1}, nullptr, false, c.alpha), c.percent};
        // Init records the starting number of solid pixels, so it has to run before anything is
        // rubbed away.
        target.Init();
        if (c.rubRadius > 0) target.Area->StampCircle({0, 0}, c.rubRadius);
        target.Area->gameObject()->SetActive(c.active);
        EXPECT_EQ(target.IsComplete(), c.complete);
        eng::Destroy(target.Area->gameObject());
        Frames(1);
    }
}

TEST_F(EraseTargetTest, ClearEmptiesAndHidesAndResetAlphaMakesWhole) {
    EraseTarget target{Cover("Area", {0, 0}, {1, 1}, nullptr, false), 0.99f, "x"};
    target.Init();
    EXPECT_EQ(target.initAlpha(), 10000);
    EXPECT_TRUE(target.HasAnim());
    target.Clear();
    EXPECT_EQ(target.Area->SolidPixelCount(), 0);
    EXPECT_FALSE(target.Area->enabled());
    EXPECT_FALSE(target.Area->gameObject()->activeSelf());
    target.ResetAlpha();
    EXPECT_EQ(target.Area->SolidPixelCount(), 10000);

    // A target with no area counts as done, so it cannot block a win, and Clear and ResetAlpha
    // must accept it without failing.
    EraseTarget missing;
    missing.Init();
    EXPECT_TRUE(missing.IsComplete());
    missing.Clear();
    missing.ResetAlpha();
    // Spaces, tabs and line breaks are treated like an empty name, so a field left blank in a
    // level starts no animation.
    for (const char* blank : {"", " ", "\t\n"}) {
        missing.AnimId = blank;
        EXPECT_FALSE(missing.HasAnim());
    }
}

} // namespace
