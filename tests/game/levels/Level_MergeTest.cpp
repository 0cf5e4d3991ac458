/*
 * Tests a level where two halves must be brought together: a drop that overlaps the other half
 * wins, the two glide to a common point, and then the mark and the report to the host follow.
 * Drops and clicks of the halves go to OnDrop and OnClick, those of a decoy to OnWrongDrop. The
 * win is held in succ() from the moment of the drop, which keeps later input from being judged
 * while the halves still move.
 */
#include "game/levels/Level_Merge.h"

#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// Two halves at (-2, 0) and (2, 0) that glide back when dropped apart.
class Level_MergeTest : public drag_test::DragWorld {
protected:
    Level_MergeTest() {
        level = Make("Level")->AddComponent<Level_Merge>();
        host->level = level->gameObject();
        // The order matters: halves[0] is the left one and becomes Target1, halves[1] the right
        // one and Target2.
        for (float x : {-2.0f, 2.0f}) {
            DragMove* half = MakeDraggable("Half", {x, 0}, level->transform());
            half->MoveBack = true;
            half->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
            half->onClick.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
            halves.push_back(half);
        }
        level->Target1 = halves[0]->GetComponent<eng::Collider2D>();
        level->Target2 = halves[1]->GetComponent<eng::Collider2D>();
        Frames(1);
    }

    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_Merge* level;
    std::vector<DragMove*> halves;
};

TEST_F(Level_MergeTest, DroppingOneHalfOnTheOtherJoinsThemAtTheMidpointAndWins) {
    Drag({-2, 0}, {1.4f, 0.4f}, 0.2f);
    EXPECT_TRUE(level->succ());
    EXPECT_FALSE(halves[0]->MoveBack) << "the dropped half stays for the join";
    // Dropped at (1.4, 0.4) beside the half at (2, 0), the pair should meet at (1.7, 0.2).
    Vector2 mid{(1.4f + 2) / 2, 0.2f};
    // The halves have met after 0.2 s. Mark and report are due within the next 0.1 s, so both
    // sides of that moment are checked.
    Seconds(0.2f);
    for (DragMove* h : halves) {
        EXPECT_NEAR(At(h).x, mid.x, 0.011f);
        EXPECT_NEAR(At(h).y, mid.y, 0.011f);
    }
    EXPECT_TRUE(Marks("RightTip").empty()) << "the mark waits until the halves have met";
    Seconds(0.1f);
    auto right = Marks("RightTip");
    ASSERT_EQ(right.size(), 1u);
    EXPECT_NEAR(right[0]->transform()->position().x, mid.x, 0.011f);
    EXPECT_EQ(host->successes, 1);
    // In this level the win is read from succ(); IsSucc stays false even after the host has been
    // told.
    EXPECT_FALSE(level->IsSucc());
}

TEST_F(Level_MergeTest, ADropApartDoesNothingButTheGlideBack) {
    Drag({2, 0}, {0, 2}, 0.2f);
    EXPECT_FALSE(level->succ());
    EXPECT_TRUE(Marks("WrongTip").empty());
    Seconds(0.3f);
    EXPECT_EQ(At(halves[1]), Vector2(2, 0));
}

TEST_F(Level_MergeTest, OnlyTheTargetsDropsCount) {
    eng::GameObject* other = MakeBox("Other", {2, 0}, level->transform());
    level->OnDrop(other->transform());
    EXPECT_FALSE(level->succ()) << "overlapping a target is not enough for another object";
    // The half is moved and judged with no frame in between, so the overlap test has to use its
    // new position at once.
    halves[0]->transform()->SetPosition({1.5f, 0, 0});
    level->OnDrop(halves[0]->transform());
    EXPECT_TRUE(level->succ());
}

TEST_F(Level_MergeTest, ATapOnAHalfEarnsTheWrongMarkUntilTheLevelIsWon) {
    Tap({2, 0});
    auto wrong = Marks("WrongTip");
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0]->transform()->position().xy(), Vector2(2, 0));

    Drag({-2, 0}, {2, 0}, 0.2f);
    ASSERT_TRUE(level->succ());
    // Long enough for the join to finish and for the tap's wrong mark to vanish, so an empty list
    // afterwards means that the late click added none.
    Seconds(1.2f);
    level->OnClick(halves[0]->transform());
    level->OnDrop(halves[0]->transform());
    EXPECT_TRUE(Marks("WrongTip").empty());
    EXPECT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_MergeTest, AThingThatStaysIsJoinedWhereItStandsAndTheSceneHearsOfTheWinWithTheMark) {
    level->Target1Stays = true;
    int wins = 0;
    level->onSucc.AddListener([&] { ++wins; });
    Drag({2, 0}, {-1.4f, 0.5f}, 0.2f);
    ASSERT_TRUE(level->succ());
    Seconds(0.2f);
    // With Target1Stays the meeting point is the first target's place, (-2, 0), and not the
    // midpoint, which would be (-1.7, 0.25).
    EXPECT_EQ(At(halves[0]), Vector2(-2, 0)) << "the first target keeps its place";
    EXPECT_NEAR(At(halves[1]).x, -2, 0.011f);
    EXPECT_NEAR(At(halves[1]).y, 0, 0.011f);
    EXPECT_EQ(wins, 0);
    Seconds(0.1f);
    EXPECT_EQ(wins, 1);
    ASSERT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_NEAR(Marks("RightTip")[0]->transform()->position().x, -2, 1e-4f);
    EXPECT_EQ(host->successes, 1);
}

// A decoy (a cat curled up like a loaf) is no half: dropped on a target it earns the wrong
// mark, dropped anywhere else nothing, and once the level is won nothing at all.
TEST_F(Level_MergeTest, ADecoyDroppedOnATargetEarnsTheWrongMarkAndJoinsNothing) {
    DragMove* decoy = MakeDraggable("Decoy", {0, -3}, level->transform());
    decoy->MoveBack = true;
    decoy->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnWrongDrop(t); });
    Frames(1);
    // This count is kept outside the level object, so the test compares it with its value at the
    // start instead of expecting a fixed number.
    const int before = Level::WrongMarksShown();

    Drag({0, -3}, {0, 2}, 0.2f);
    EXPECT_TRUE(Marks("WrongTip").empty()) << "dropped apart from both";
    Seconds(0.3f);
    // The wait before this drag lets the decoy glide home, since the drag has to start on it. The
    // drop overlaps the right half at (2, 0).
    Drag({0, -3}, {1.6f, 0.2f}, 0.2f);
    auto wrong = Marks("WrongTip");
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_NEAR(wrong[0]->transform()->position().x, 1.6f, 0.011f);
    EXPECT_FALSE(level->succ());
    Seconds(0.3f);
    EXPECT_EQ(At(decoy), Vector2(0, -3)) << "it glides back";

    Drag({-2, 0}, {2, 0}, 0.2f);
    ASSERT_TRUE(level->succ());
    Drag({0, -3}, {2, 0}, 0.2f);
    // The total also covers marks that may have gone by now: one for the drop on the target, and
    // none for the drop after the win.
    EXPECT_EQ(Level::WrongMarksShown() - before, 1);
}

TEST_F(Level_MergeTest, OutOfPlayNothingIsJudged) {
    host->gaming = false;
    // In play, the same tap earns a mark and the same drag wins, so the gaming flag alone makes
    // the difference here.
    Tap({2, 0});
    Drag({-2, 0}, {2, 0}, 0.2f);
    EXPECT_FALSE(level->succ());
    EXPECT_TRUE(Marks("WrongTip").empty());
}

} // namespace
