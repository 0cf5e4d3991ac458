/*
 * Tests a puzzle won by pulling two figures apart, judged by how much their horizontal distance
 * has grown since the level began. Drops of the woman, the wolf and an unrelated pan all go to the
 * level, which tells them apart by transform. Either figure may be moved, and positions carry over
 * from one drag to the next, so the order of the drags matters.
 */
#include "game/levels/Level_SaveWoman.h"

#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// Grandma at (-0.5, 0) held by the wolf at (0.5, 0), whose hand is drawn over her; a pan
// on the stove can be dragged too.
class Level_SaveWomanTest : public drag_test::DragWorld {
protected:
    Level_SaveWomanTest() {
        level = Make("Level")->AddComponent<Level_SaveWoman>();
        host->level = level->gameObject();
        // Boxes 0.9 wide around x = -0.5 and x = 0.5 leave a gap of 0.1 between them, so a press
        // at either centre hits one figure alone.
        woman = MakeDraggable("Woman", {-0.5f, 0}, level->transform(), {0.9f, 2});
        wolf = MakeDraggable("Wolf", {0.5f, 0}, level->transform(), {0.9f, 2});
        pan = MakeDraggable("Pan", {2.5f, 3}, level->transform());
        level->Woman = woman->transform();
        level->Wolf = wolf->transform();
        hand = Make("Hand", wolf->transform())->AddComponent<eng::SpriteRenderer>();
        // A non-zero order makes the grip visible to the tests: it stays 9 while the wolf holds on
        // and falls to 0 at the first pull.
        hand->SetSortingOrder(9);
        level->WolfHand = hand;
        level->RightPos = Make("RightPos", level->transform())->transform();
        for (DragMove* d : {woman, wolf, pan}) {
            // Locks the items to sideways movement, the direction in which the distance is
            // measured.
            d->moveY = false;
            d->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
        }
        Frames(1);
    }

    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_SaveWoman* level;
    DragMove *woman, *wolf, *pan;
    eng::SpriteRenderer* hand;
};

TEST_F(Level_SaveWomanTest, PullingThemMoreThanTargetDistXFurtherApartWins) {
    EXPECT_FLOAT_EQ(level->startDistX(), 1);
    // The distance becomes 0.5 + 1.3 = 1.8 against 1 at the start, a gain of 0.8 that is not
    // enough.
    Drag({-0.5f, 0}, {-1.3f, 0}, 0.2f);
    EXPECT_EQ(hand->sortingOrder(), 0) << "any pull breaks the grip";
    EXPECT_FALSE(level->IsSucc()) << "0.8 further apart";
    Drag({-1.3f, 0}, {-0.5f, 0}, 0.2f);
    EXPECT_FALSE(level->IsSucc()) << "back at the starting distance";
    // With the woman back at -0.5, the distance is 1.51 + 0.5 = 2.01. Without the return drag
    // before it, the earlier pull would have counted towards this gain.
    Drag({0.5f, 0}, {1.51f, 0}, 0.2f);
    EXPECT_TRUE(level->IsSucc()) << "the wolf pulled 1.01 further away";
    Seconds(0.7f);
    EXPECT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 1);
    EXPECT_TRUE(Marks("WrongTip").empty());
}

TEST_F(Level_SaveWomanTest, DroppingAnythingElseIsAWrongTryAndTheGripHolds) {
    Drag({2.5f, 3}, {0.5f, 3}, 0.2f);
    EXPECT_EQ(Marks("WrongTip").size(), 1u);
    EXPECT_EQ(hand->sortingOrder(), 9);
    level->OnClick(woman->transform());
    EXPECT_EQ(Marks("WrongTip").size(), 2u) << "a tap too";

    // The distance grows from 1 to 3, well past the limit, to reach the won state for the checks
    // that follow.
    Drag({-0.5f, 0}, {-2.5f, 0}, 0.2f);
    ASSERT_TRUE(level->IsSucc());
    // The pan is picked up at x = 0.5, where its first drag left it.
    Drag({0.5f, 3}, {2.5f, 3}, 0.2f);
    level->OnClick(woman->transform());
    EXPECT_EQ(Marks("WrongTip").size(), 2u) << "deaf once won";
}

} // namespace
