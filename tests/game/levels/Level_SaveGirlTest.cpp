/*
 * Plays one rescue puzzle through simulated input: the bucket has to be dropped close enough to
 * the fire. The fixture builds the scene and forwards the drop and click events of both draggables
 * to the level, so a drag or tap in a test travels the input path before the level judges it.
 * Tests then read the level's flags, the marks under it and the host's success count, letting time
 * pass in between because the rescue unfolds in timed steps.
 */
#include "game/levels/Level_SaveGirl.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// A bucket at (-2, -2) to bring to the fire at (2, 0) (default radius 0.5) and a hose that
// is no help; the fire and the girl have animators with a "succ" state.
class Level_SaveGirlTest : public drag_test::DragWorld {
protected:
    Level_SaveGirlTest() {
        level = Make("Level")->AddComponent<Level_SaveGirl>();
        host->level = level->gameObject();
        bucket = MakeDraggable("Bucket", {-2, -2}, level->transform());
        hose = MakeDraggable("Hose", {-2, 2}, level->transform());
        level->TargetItem = bucket->transform();
        level->TargetPos = Make("Fire", level->transform())->transform();
        level->TargetPos->SetPosition({2, 0, 0});
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 3, 0});
        auto controller = eng::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"default": "Idle", "states": [{"name": "Idle"}, {"name": "succ"}]})"), "test");
        // The loop takes the addresses of the two fields so that it can fill them in place. Both
        // animators share one controller, yet each is asked for its own current state later.
        for (auto* anim : {&level->Anim1, &level->Anim2}) {
            auto* a = Make("Anim", level->transform())->AddComponent<eng::Animator>();
            a->controller = controller;
            *anim = a;
        }
        // Both events are wired on both items because a tap raises a drop as well as a click, and
        // the tap test counts the answers to both.
        for (DragMove* d : {bucket, hose}) {
            d->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
            d->onClick.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
        }
        // One frame passes before a test body starts, so the first-frame work of the components is
        // already done.
        Frames(1);
    }

    bool Played(const eng::Ref<eng::Animator>& a) const { return a->GetCurrentAnimatorStateInfo(0).IsName("succ"); }
    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_SaveGirl* level;
    DragMove* bucket;
    DragMove* hose;
};

TEST_F(Level_SaveGirlTest, OnlyTheBucketCloseEnoughToTheFireIsRight) {
    // The rows share one level, so the winning row has to stay last: a win would change how later
    // drops are judged. The fire is at (2, 0), so the drops at (2, -0.6) and (2.4, 0) lie 0.6 and
    // 0.4 away, on either side of the 0.5 radius.
    struct Row {
        const char* what;
        Vector2 from, to;
        bool right;
    } rows[] = {
        {"the bucket 0.6 from the fire", {-2, -2}, {2, -0.6f}, false},
        {"the hose on the fire", {-2, 2}, {2, 0}, false},
        {"the bucket 0.4 from the fire", {-2, -2}, {2.4f, 0}, true},
    };
    int wrongs = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Drag(row.from, row.to, 0.2f);
        // The starting height tells the items apart: the bucket starts at y = -2, the hose at y =
        // 2.
        DragMove* dropped = row.from.y < 0 ? bucket : hose;
        EXPECT_EQ(level->succ(), row.right);
        // The level decides MoveBack at the drop: on for a wrong item so that it returns, off for
        // the right one so that it stays put.
        EXPECT_EQ(dropped->MoveBack, !row.right);
        if (!row.right) {
            ++wrongs;
            // The glide has to finish before the next row, which presses the bucket at its
            // starting place again.
            Seconds(0.3f);
            EXPECT_EQ(At(dropped), row.from) << "a wrong item glides back";
        }
        // Compares presence, not number. In the last row wrongs is 2, so the earlier marks must
        // still be there although that drop was right.
        EXPECT_EQ(static_cast<int>(Marks("WrongTip").size()) > 0, wrongs > 0);
    }
    Seconds(0.3f);
    EXPECT_NEAR(At(bucket).x, 2.4f, 0.011f) << "the right one stays";
}

TEST_F(Level_SaveGirlTest, TheRescuePlaysBothAnimationsThenShowsTheMarkAndReportsTheWin) {
    Drag({-2, -2}, {2, 0}, 0.2f);
    ASSERT_TRUE(level->succ());
    EXPECT_FALSE(level->IsSucc()) << "Succ() is not called";
    // The waits add up from the end of the drag: no animation at 0.25 s, both running at 0.35 s,
    // no mark at 1.35 s, mark and win at 1.45 s.
    Seconds(0.25f);
    EXPECT_FALSE(Played(level->Anim1));
    Seconds(0.1f);
    EXPECT_TRUE(Played(level->Anim1));
    EXPECT_TRUE(Played(level->Anim2));
    Seconds(1.0f);
    EXPECT_TRUE(Marks("RightTip").empty());
    EXPECT_EQ(host->successes, 0);
    Seconds(0.1f);
    auto right = Marks("RightTip");
    // Stops the test on a wrong count, since the next line indexes the first mark.
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0]->transform()->position(), level->RightPos->position());
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_SaveGirlTest, TapsAreWrongTriesOnlyWhilePlayingAndNotSaved) {
    Tap({-2, 2});
    EXPECT_EQ(Marks("WrongTip").size(), 2u) << "a tap is a drop too: the drop and the tap each answer";
    host->gaming = false;
    Tap({-2, 2});
    // Out of play the bucket still follows the pointer and stays on the fire, but the drop is not
    // judged.
    Drag({-2, -2}, {2, 0}, 0.2f);
    EXPECT_EQ(Marks("WrongTip").size(), 2u);
    EXPECT_FALSE(level->succ());

    host->gaming = true;
    // Starts at (2, 0), where the previous drag left the bucket, and ends 0.1 from the fire. Back
    // in play, the same item in nearly the same place now wins.
    Drag({2, 0}, {2, 0.1f}, 0.1f);
    ASSERT_TRUE(level->succ());
    Tap({-2, 2});
    EXPECT_EQ(Marks("WrongTip").size(), 2u);
}

} // namespace
