/*
 * Rubs a mat off a hidden key and checks when that counts as a win, for the plain erase level and
 * for a variant whose tool is picked from outside. Build() lays out the scene without running a
 * frame, so a test can still change targets, error areas or the animator before Frames(1) starts
 * the level. Strokes stamp holes into the mat and its collider shrinks with them; on release the
 * level asks whether anything still overlaps a target. The win is therefore tied to the finger
 * lifting, not to the moment the key comes free.
 */
#include "game/mechanics/Level_Erase.h"

#include <array>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/PointerRouter.h"
#include "game/mechanics/CommonToolSetup.h"
#include "game/levels/Level_EraseCommon1.h"
#include "tests/game/mechanics/EraseLevelWorld.h"

namespace {

using eng::Vector2;

// A key under a doormat: the mat covers (-1..1, -0.5..0.5), the key's target box sits at
// (0.5, 0) under it, and a plant pot beside it is a part not meant to be rubbed.
template <typename L> class EraseWorldFor : public mechanics_test::EraseLevelWorld {
protected:
    // Shared by both level types through the template parameter. The caller must run a frame
    // afterwards, since none is run here.
    L* Build() {
        level = MakeLevel<L>();
        mat = Cover("Mat", {0, 0}, {2, 1}, level->transform());
        key = TargetBox("Key", {0.5f, 0}, {0.3f, 0.2f}, level->transform());
        level->Targets = {key};
        GiveEraser(level);
        level->onEraseStart.AddListener([this] { ++eraseStarts; });
        return level;
    }

    L* level = nullptr;
    eng::DestructibleSprite* mat = nullptr;
    eng::BoxCollider2D* key = nullptr;
    int eraseStarts = 0;
};

using EraseTest = EraseWorldFor<Level_Erase>;
using EraseCommon1Test = EraseWorldFor<Level_EraseCommon1>;

TEST_F(EraseTest, WithoutTargetsTheFirstReleaseWins) {
    Build();
    level->Targets.clear();
    Frames(1);
    // The point lies well off the mat, so nothing is erased and the release alone brings the win.
    Press({-3, 3});
    EXPECT_FALSE(level->IsSucc());
    Release();
    EXPECT_TRUE(level->IsSucc());
}

TEST_F(EraseTest, ATargetStillPartlyCoveredKeepsTheLevelGoingUntilAReleaseFindsItFree) {
    Build();
    Frames(1);
    // Half the key rubbed free: the rest of the mat still overlaps it.
    Drag({0.4f, -0.4f}, {0.4f, 0.4f}, 0.2f);
    EXPECT_FALSE(level->IsSucc());
    // The mat is 2 by 1 units at 100 pixels a unit, so untouched it has 200 * 100 = 20000 solid
    // pixels. The key spans x from 0.35 to 0.65 and the stroke runs along x = 0.4, which leaves
    // its right side covered.
    EXPECT_LT(mat->SolidPixelCount(), 20000);

    // The whole key rubbed free while held: nothing happens before the finger lifts.
    Scrub({0.5f, 0}, {0.8f, 0.8f}, 0.15f);
    std::array<eng::Collider2D*, Level_Erase::ResultSlots> results{};
    // Asked directly while the finger is down: the key is already free here, so the missing win
    // can only be due to the missing release.
    EXPECT_TRUE(Level_Erase::IsUncovered(key, results));
    EXPECT_FALSE(level->IsSucc());
    Release();
    EXPECT_TRUE(level->IsSucc());
    // The base success routine of the erase levels reports nothing by itself.
    Seconds(1);
    EXPECT_EQ(host->successes, 0);
}

TEST_F(EraseTest, TheTargetTestCountsAnyOverlapEvenBeyondTheBuffer) {
    Build();
    Frames(1);
    std::array<eng::Collider2D*, Level_Erase::ResultSlots> results{};
    mat->Clear();
    EXPECT_TRUE(Level_Erase::IsUncovered(key, results));
    // More overlapping colliders than the buffer holds still cover it.
    for (int i = 0; i < 12; ++i) TargetBox("Leaf", {0.5f, 0}, {0.1f, 0.1f});
    // The leaves are plain boxes without a destructible picture, so any collider over the target
    // counts as cover. A full buffer must read as covered, not as an error or as free.
    EXPECT_FALSE(Level_Erase::IsUncovered(key, results));
    EXPECT_TRUE(Level_Erase::IsUncovered(nullptr, results)) << "a target that is gone hides nothing";
}

TEST_F(EraseTest, AReleaseWithThePencilSelectedIsJudgedToo) {
    Build();
    Frames(1);
    level->SetUseErase(false);
    Tap({-3, 3});
    EXPECT_FALSE(level->IsSucc());
    // Clear() empties the mat without a stroke, so between the two taps only the cover changes and
    // the pencil stays selected.
    mat->Clear();
    Tap({-3, 3});
    EXPECT_TRUE(level->IsSucc());
}

TEST_F(EraseTest, OnlyAPressWithTheEraserAwayFromAToolButtonPressBeginsErasing) {
    Build();
    eng::PointerRouter::SetWorldPicker([](Vector2 screen) -> eng::GameObject* {
        eng::Collider2D* c = eng::Physics2D::TopmostAt(ToWorld(screen));
        return c ? c->gameObject() : nullptr;
    });
    for (SelectButton* b : {level->PencilButton.Get(), level->EraserButton.Get()})
        b->onClick.AddListener([this, b](eng::Ref<eng::Transform>) { level->OnClickButton(b); });
    Frames(1);
    struct Step {
        const char* what;
        Vector2 at;
        float after;
        bool starts;
    };
    // The positions are read after the first frame and before any step, as world points to press.
    const Vector2 eraserButton = level->EraserButton->transform()->position().xy();
    const Vector2 pencilButton = level->PencilButton->transform()->position().xy();
    // The steps build on each other, since each one inherits the selected tool and the time of the
    // last button press. Right after the eraser button a press is ignored, but 0.2 seconds later
    // it starts erasing. The last step waits 0.3 seconds, longer than that, so there it is the
    // pencil that prevents the start and not the pause.
    const Step steps[] = {
        {"the eraser button", eraserButton, 0.3f, false},
        {"the picture, at once after the button", {-3, 3}, 0, false},
        {"the picture, later", {-3, 3}, 0.2f, true},
        {"the pencil button", pencilButton, 0.2f, false},
        {"the picture with the pencil", {-3, 3}, 0.3f, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Seconds(s.after);
        int before = eraseStarts;
        Press(s.at);
        EXPECT_EQ(eraseStarts - before, s.starts ? 1 : 0);
        Release();
    }
    // This fixture has no destructor that drops the static picker, so the test does it at its end.
    eng::PointerRouter::SetWorldPicker(nullptr);
}

TEST_F(EraseTest, ADecoyEarnsTheWrongMarkOnlyWithTheEraserAndAPencilStrokeIsWiped) {
    Build();
    eng::GameObject* pot = Make("Pot", level->transform());
    pot->transform()->SetPosition({2, 1});
    Frames(1);
    level->OnEraseFalse(pot->transform());
    ASSERT_EQ(Children(level->gameObject(), "WrongTip"), 1);
    for (auto* c : level->transform()->children())
        if (c->gameObject()->name() == "WrongTip") {
            EXPECT_EQ(c->position().xy(), Vector2(2, 1));
        }
    // Long enough for the first mark to disappear, so a count of zero afterwards proves that the
    // pencil call added none.
    Seconds(1.2f);
    level->SetUseErase(false);
    level->OnEraseFalse(pot->transform());
    EXPECT_EQ(Children(level->gameObject(), "WrongTip"), 0);

    level->Pencil->Points = {{-2, 0, 0}, {2, 0, 0}};
    level->OnDrawEnd();
    EXPECT_TRUE(level->Pencil->Points.empty());
    EXPECT_EQ(Children(level->gameObject(), "WrongTip"), 0);
}

TEST_F(EraseCommon1Test, NoToolWorksUntilTheGameFlowPicksTheEraser) {
    Build();
    Frames(1);
    EXPECT_FALSE(level->Eraser->activeSelf());
    EXPECT_FALSE(level->Pencil->Enable);
    EXPECT_FALSE(level->PencilButton->IsSelect);
    EXPECT_FALSE(level->EraserButton->IsSelect);
    // Kept as the reference for both strokes: the first must leave it unchanged, and the same
    // stroke must lower it once the eraser is picked.
    int solid = mat->SolidPixelCount();
    Drag({-0.8f, 0}, {0.8f, 0}, 0.2f);
    EXPECT_EQ(mat->SolidPixelCount(), solid);
    EXPECT_EQ(eraseStarts, 0);

    CommonToolSetup::SelectOnlyTool(*level, true);
    Seconds(0.2f);
    Drag({-0.8f, 0}, {0.8f, 0}, 0.2f);
    EXPECT_LT(mat->SolidPixelCount(), solid);
    EXPECT_EQ(eraseStarts, 1);
}

TEST_F(EraseCommon1Test, RubbedErrorAreasGrowBackWhenTheFingerLiftsWithoutAWin) {
    Build();
    // Made without a collider, so the pot can be rubbed but does not overlap anything in the
    // target test.
    eng::DestructibleSprite* pot = Cover("Pot", {2, 2}, {1, 1}, level->transform(), false);
    // The null entry makes the release step over an empty slot while it restores the rest.
    level->ErrorAreas = {pot, nullptr};
    Frames(1);
    CommonToolSetup::SelectOnlyTool(*level, true);
    Seconds(0.2f);
    int whole = pot->SolidPixelCount();
    Press({-0.8f, 0});
    // One stroke rubs both pictures. On the way from (-0.8, 0) to (2, 2) it passes x = 0.5 at a
    // height of about 0.93, far above the key, so the key stays covered and the release is no win.
    Move({2, 2}, 0.2f);
    Move({2.3f, 2.3f}, 0.1f);
    EXPECT_LT(pot->SolidPixelCount(), whole);
    Release();
    EXPECT_EQ(pot->SolidPixelCount(), whole);
    EXPECT_LT(mat->SolidPixelCount(), 20000) << "only the error areas grow back";
}

TEST_F(EraseCommon1Test, AWinSetsSuccAndTheAnimationsClosingEventReportsIt) {
    Build();
    GiveAnimator(level, {"succ"});
    int passes = 0;
    level->onSucc.AddListener([&] { ++passes; });
    Frames(1);
    CommonToolSetup::SelectOnlyTool(*level, true);
    Seconds(0.2f);
    Scrub({0.5f, 0}, {0.8f, 0.8f}, 0.15f);
    Release();
    EXPECT_TRUE(level->IsSucc());
    EXPECT_TRUE(level->Anim->GetBool("succ"));
    // The wait shows that a win alone reports nothing to the host, however long it plays. The
    // animator's only state has no clip, so the closing event is called by hand below.
    Seconds(1);
    EXPECT_EQ(host->successes, 0);
    level->OnSuccAnimFinish();
    EXPECT_EQ(host->successes, 1);
    // Another release over the freed key must not raise onSucc a second time.
    Tap({0, 0});
    EXPECT_EQ(passes, 1);
}

TEST_F(EraseCommon1Test, OnlyARealPencilDrawingEarnsTheWrongMark) {
    Build();
    Frames(1);
    struct Case {
        std::vector<eng::Vector3> stroke;
        int marks;
    };
    // The first stroke spans only 0.3 by 0.2 units and is wiped without a mark; the second is 1.5
    // units wide and earns one. Both leave the points empty.
    const Case cases[] = {{{{0, 0, 0}, {0.3f, 0.2f, 0}}, 0}, {{{0, 0, 0}, {1.5f, 0.2f, 0}}, 1}};
    for (const Case& c : cases) {
        level->Pencil->Points = c.stroke;
        level->OnDrawEnd();
        EXPECT_TRUE(level->Pencil->Points.empty());
        EXPECT_EQ(Children(level->gameObject(), "WrongTip"), c.marks);
        Seconds(1.2f);
    }
}

} // namespace
