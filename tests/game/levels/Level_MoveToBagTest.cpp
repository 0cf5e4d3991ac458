/*
 * Tests a level where a set number of items must be dragged into a bag. A drop on the bag counts
 * the item, freezes it and shrinks it away; the last one needed wins, and the earlier ones show a
 * mark that fades. The level keeps the items already taken, so a repeated drop does not count
 * twice. Decoys share the same OnDrop but earn a wrong mark instead, and drops beside the bag have
 * no effect beyond the glide home.
 */
#include "game/levels/Level_MoveToBag.h"

#include "game/core/RightTip.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// Three of four apples must go into the bag at (0, -3); every apple glides back when
// dropped elsewhere.
class Level_MoveToBagTest : public drag_test::DragWorld {
protected:
    Level_MoveToBagTest() {
        level = Make("Level")->AddComponent<Level_MoveToBag>();
        host->level = level->gameObject();
        level->ItemCount = 3;
        level->Target = MakeBox("Bag", {0, -3}, level->transform(), {2, 2})->GetComponent<eng::Collider2D>();
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 5, 0});
        // The apples stand at x = -3, -1, 1 and 3. There is one more than ItemCount asks for, so
        // the last can serve as a decoy and three real ones remain.
        for (int i = 0; i < 4; ++i) {
            DragMove* apple = MakeDraggable("Apple", {-3.0f + 2.0f * static_cast<float>(i), 2}, level->transform(), {0.8f, 0.8f});
            apple->MoveBack = true;
            apple->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
            apple->onClick.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
            apples.push_back(apple);
        }
        Frames(1);
    }

    void IntoBag(int i) { Drag(At(apples[static_cast<size_t>(i)]), {0, -3}, 0.2f); }
    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_MoveToBag* level;
    std::vector<DragMove*> apples;
};

TEST_F(Level_MoveToBagTest, EachItemButTheLastShowsTheShortRightMarkAndTheLastWins) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        IntoBag(i);
        EXPECT_EQ(level->count(), i + 1);
        auto marks = Marks("RightTip");
        ASSERT_EQ(marks.size(), 1u);
        // The RightTip component tells the fading mark from the lasting one shown on the win, as
        // both are found under the same name.
        EXPECT_NE(marks[0]->GetComponent<RightTip>(), nullptr) << "the short mark fades itself out";
        EXPECT_EQ(marks[0]->transform()->position(), level->RightPos->position());
        EXPECT_FALSE(level->IsSucc());
        // The mark has to be gone before the next round, which expects to find just its own.
        Seconds(0.6f);
        EXPECT_TRUE(Marks("RightTip").empty());
    }
    IntoBag(2);
    EXPECT_TRUE(level->IsSucc());
    EXPECT_EQ(level->count(), 3);
    Seconds(0.7f);
    EXPECT_EQ(host->successes, 1);
    auto marks = Marks("RightTip");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->GetComponent<RightTip>(), nullptr) << "the winning mark stays";
}

TEST_F(Level_MoveToBagTest, AnItemInTheBagIsFrozenAndShrinksAwayAndCountsOnlyOnce) {
    IntoBag(0);
    DragMove* apple = apples[0];
    EXPECT_FALSE(apple->EnableDrag);
    EXPECT_FALSE(apple->MoveBack);
    // Covers the shrinking and also the life of the short mark, so the empty list at the end
    // proves that the second drop showed none.
    Seconds(0.6f);
    EXPECT_EQ(apple->transform()->localScale().x, 0);
    EXPECT_EQ(At(apple), Vector2(0, -3)) << "no glide back";

    // Called directly, because an item with EnableDrag off can no longer be brought to the bag by
    // a drag.
    level->OnDrop(apple->transform());
    EXPECT_EQ(level->count(), 1);
    ASSERT_EQ(level->items().size(), 1u);
    EXPECT_TRUE(Marks("RightTip").empty());
}

TEST_F(Level_MoveToBagTest, ADropBesideTheBagIsIgnoredAndTheItemGlidesBack) {
    // The bag reaches to x = 1, while the apple, 0.8 wide, would cover 2.1 to 2.9, so the two do
    // not touch.
    Drag(At(apples[1]), {2.5f, -3}, 0.2f);
    EXPECT_EQ(level->count(), 0);
    EXPECT_TRUE(Marks("RightTip").empty());
    EXPECT_TRUE(Marks("WrongTip").empty());
    Seconds(0.3f);
    EXPECT_EQ(At(apples[1]), Vector2(-1, 2));
}

TEST_F(Level_MoveToBagTest, ADecoyInTheBagEarnsTheWrongMarkIsNotCountedAndGlidesBack) {
    DragMove* decoy = apples[3];
    // The apple is made a decoy after the level has started, so the list must be read at the time
    // of the drop.
    level->Decoys.push_back(decoy->transform());
    int wrongs = 0;
    level->onWrong.AddListener([&] { ++wrongs; });
    // The drop is 0.3 away from the bag's centre, which tells a mark at the decoy from one at the
    // bag.
    Drag(At(decoy), {0.3f, -3}, 0.2f);
    auto wrong = Marks("WrongTip");
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_NEAR(wrong[0]->transform()->position().x, 0.3f, 0.011f) << "where the decoy was dropped";
    EXPECT_NEAR(wrong[0]->transform()->position().y, -3, 0.011f);
    EXPECT_EQ(level->count(), 0);
    EXPECT_TRUE(level->items().empty());
    EXPECT_TRUE(decoy->EnableDrag);
    Seconds(0.3f);
    EXPECT_EQ(At(decoy), Vector2(3, 2));
    EXPECT_EQ(decoy->transform()->localScale().x, 1) << "it does not shrink into the bag";

    Drag(At(decoy), {2.5f, 0}, 0.2f);
    EXPECT_EQ(wrongs, 1) << "beside the bag a decoy is ignored like any item";
    // The rejected decoy must not have used up a place: three real apples are still needed, and
    // they are enough.
    for (int i = 0; i < 3; ++i) IntoBag(i);
    EXPECT_TRUE(level->IsSucc()) << "the real items still win";
}

TEST_F(Level_MoveToBagTest, TappingAnItemShowsTheWrongMarkOnIt) {
    // The tap also counts as a drop, but one away from the bag and so without effect. The single
    // mark comes from the click.
    Tap(At(apples[3]));
    auto wrong = Marks("WrongTip");
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0]->transform()->position().xy(), At(apples[3]));
    EXPECT_EQ(level->count(), 0);
}

} // namespace
