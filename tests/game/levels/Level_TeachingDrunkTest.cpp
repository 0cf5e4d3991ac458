/*
 * Tests a level with two treats that provoke a reaction and a cord that wins when pulled down far
 * enough. Presses and drops of all three items are forwarded to the level: a press on a treat
 * makes the drunkard's collider live, and the drop checks what was hit and switches it off again.
 * The scene is scaled and shifted, so tests place things in world coordinates while the cord's
 * limit counts in level units. Reactions and the win continue on timers after the drop.
 */
#include "game/levels/Level_TeachingDrunk.h"

#include "tests/game/levels/ReactionLevelWorld.h"

namespace {

// The drunkard (a 2 x 2 box at the origin) between a beer on his left and a pizza on his
// right; the blind's cord hangs at the level's own height. The level stands at y = 1 and
// is scaled by 0.5, as a layout might: 2 level units are 1 world unit.
class Level_TeachingDrunkTest : public reaction_test::ReactionLevelWorld {
protected:
    Level_TeachingDrunkTest() {
        level = Make("Level")->AddComponent<Level_TeachingDrunk>();
        host->level = level->gameObject();
        level->transform()->SetPosition({0, 1, 0});
        level->transform()->SetLocalScale({0.5f, 0.5f, 1});
        level->DrunkAnim = MakeAnimator("Drunk", level->transform(), {"Idle", "HappyLeft", "HappyRight", "Shy"});
        // Placed in world coordinates after the level was moved and scaled, so he stands at the
        // world's origin and not at the level's.
        level->DrunkAnim->transform()->SetPosition({0, 0, 0});
        auto* body = level->DrunkAnim->gameObject()->AddComponent<eng::BoxCollider2D>();
        // Given in local units: 4 at the level's scale of 0.5 makes a box of 2 in the world,
        // reaching from -1 to 1 on both axes.
        body->SetSize({4, 4});
        level->DrunkCollider = body;
        beer = MakeDraggable("Beer", {-2, -2}, level->transform());
        pizza = MakeDraggable("Pizza", {2, -2}, level->transform());
        cord = MakeDraggable("Cord", {2.5f, 1}, level->transform());
        for (DragMove* d : {beer, pizza, cord}) {
            // Items return after a drop, which lets a test drag the same treat from its starting
            // place again.
            d->MoveBack = true;
            d->onPress.AddListener([this](eng::Ref<eng::Transform> t) { level->OnPress(t); });
            d->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
        }
        level->LeftItem = beer->transform();
        level->RightItem = pizza->transform();
        level->Target = cord->transform();
        sun = Make("Sun", level->transform());
        // Left active here; the level hides it at the start and shows it on the win.
        level->EndAnims = {sun};
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 3, 0});
        Frames(1);
    }

    std::string Mood() { return State(level->DrunkAnim.Get()); }
    size_t WrongCount() { return Wrongs(level->gameObject()).size(); }

    Level_TeachingDrunk* level;
    DragMove* beer;
    DragMove* pizza;
    DragMove* cord;
    eng::GameObject* sun;
};

TEST_F(Level_TeachingDrunkTest, ATreatCheersHimTowardsItsSideAndTheMarkFollowsAtThreeTenths) {
    EXPECT_FALSE(level->DrunkCollider->enabled()) << "nothing to hit him with yet";
    EXPECT_FALSE(sun->activeSelf());
    // Press, move and release are separate steps here because the collider has to be checked while
    // the treat is held.
    Press({-2, -2});
    EXPECT_TRUE(level->DrunkCollider->enabled()) << "live while a treat is carried";
    // Ends at (-0.3, 0), inside his box but on the side the beer came from. The pizza later
    // mirrors this at x = 0.3.
    Move({-0.3f, 0}, 0.1f);
    Release();
    EXPECT_FALSE(level->DrunkCollider->enabled());
    EXPECT_EQ(Mood(), "HappyRight") << "the beer came from his left";
    EXPECT_EQ(WrongCount(), 0u);
    Seconds(0.32f);
    ASSERT_EQ(WrongCount(), 1u);
    // The wrong mark appears at RightPos, not on the treat or where it was dropped.
    EXPECT_EQ(Wrongs(level->gameObject())[0]->transform()->position(), level->RightPos->position());

    Drag({2, -2}, {0.3f, 0}, 0.1f);
    EXPECT_EQ(Mood(), "HappyLeft");
    Seconds(0.32f);
    EXPECT_EQ(WrongCount(), 2u);

    // (-2.5, -3) is outside his box, so there is nothing to react to. The beer can be picked up at
    // its start again because it has had time to return since its first drop.
    Drag({-2, -2}, {-2.5f, -3}, 0.1f);
    Seconds(0.32f);
    EXPECT_EQ(WrongCount(), 2u) << "a treat dropped beside him is nothing";
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level_TeachingDrunkTest, TheCordMustGoDownMoreThanTwoLevelUnitsBelowTheLevel) {
    struct Row {
        float below;  // level units below the level's own height
        bool wins;
    };
    // The limit itself does not win, anything beyond it does. The failing row goes first because
    // the win is final.
    for (Row r : {Row{2.0f, false}, Row{2.01f, true}}) {
        SCOPED_TRACE(r.below);
        // Turns level units into world height: 2.0 gives 1 - 1 = 0, and 2.01 gives -0.005. Setting
        // the position and calling OnDrop directly keeps this small difference exact, where a
        // simulated drag might blur it.
        cord->transform()->SetPosition({1.25f, 1 - r.below * 0.5f, 0});
        level->OnDrop(cord->transform());
        EXPECT_EQ(level->IsSucc(), r.wins);
    }
    EXPECT_EQ(Mood(), "Shy");
    EXPECT_TRUE(sun->activeSelf()) << "the morning shows";
    EXPECT_FALSE(level->DrunkCollider->enabled());
    // Leaves room for the standard sequence, 0.3 s before the mark and 0.3 s after it.
    Seconds(0.7f);
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(WrongCount(), 0u);
}

TEST_F(Level_TeachingDrunkTest, PressingTheCordLeavesHimUntouchableAndOutOfPlayNothingCounts) {
    // The cord is no treat, so pressing it must not make him touchable.
    Press({2.5f, 1});
    EXPECT_FALSE(level->DrunkCollider->enabled());
    Release();
    host->gaming = false;
    Drag({-2, -2}, {0, 0}, 0.1f);
    // At y = -3 the cord is 4 world units, or 8 level units, below the level at y = 1. That is far
    // past the limit, so the play state alone prevents the win.
    cord->transform()->SetPosition({1.25f, -3, 0});
    level->OnDrop(cord->transform());
    // Waits past the 0.3 s after which a treat's wrong mark would have appeared.
    Seconds(0.4f);
    EXPECT_EQ(WrongCount(), 0u);
    EXPECT_FALSE(level->IsSucc());
    EXPECT_EQ(Mood(), "Idle");
    EXPECT_FALSE(level->DrunkCollider->enabled()) << "switched off after every drop";
}

} // namespace
