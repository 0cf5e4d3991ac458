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
    Vector2 mid{(1.4f + 2) / 2, 0.2f};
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
    Seconds(1.2f);
    level->OnClick(halves[0]->transform());
    level->OnDrop(halves[0]->transform());
    EXPECT_TRUE(Marks("WrongTip").empty());
    EXPECT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_MergeTest, OutOfPlayNothingIsJudged) {
    host->gaming = false;
    Tap({2, 0});
    Drag({-2, 0}, {2, 0}, 0.2f);
    EXPECT_FALSE(level->succ());
    EXPECT_TRUE(Marks("WrongTip").empty());
}

} // namespace
