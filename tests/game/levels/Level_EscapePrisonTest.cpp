/*
 * Drives the prison level with simulated drags and checks its two scenes: the gun's shot, which
 * ends in a wrong mark and a rest, and the climb on the hair, which ends in the win. The fixture
 * sends the drops of both objects to OnDrop, while the tests call the end-of-animation handlers by
 * hand, so a scene ends at a known moment. While one scene runs, a drop of the other object must
 * be refused. Delayed results, such as the win's report to the host, show after time has been
 * advanced.
 */
#include "game/levels/Level_EscapePrison.h"

#include "tests/game/levels/ReactionLevelWorld.h"

namespace {

// The prisoner's scene (GunAnim: Idle, Shoot) with the gun at (-2, 0) and his hair at
// (2, 0), and the climbing scene (HairAnim), authored visible: the level hides it.
class Level_EscapePrisonTest : public reaction_test::ReactionLevelWorld {
protected:
    Level_EscapePrisonTest() {
        level = Make("Level")->AddComponent<Level_EscapePrison>();
        host->level = level->gameObject();
        level->GunAnim = MakeAnimator("Cell", level->transform(), {"Idle", "Shoot"});
        level->HairAnim = MakeAnimator("Climb", level->transform(), {"Climb"});
        gun = MakeDraggable("Gun", {-2, 0}, level->GunAnim->transform());
        hair = MakeDraggable("Hair", {2, 0}, level->GunAnim->transform());
        for (DragMove* d : {gun, hair}) {
            // Gliding home after a drop lets a later drag pick the object up at the same start
            // point.
            d->MoveBack = true;
            d->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
        }
        level->Gun = gun->transform();
        level->Hair = hair->transform();
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 3, 0});
        // Runs a frame once the fields are bound, so that the level's start-up finds them set.
        Frames(1);
    }

    std::string Gun() { return State(level->GunAnim.Get()); }
    size_t WrongCount() { return Wrongs(level->gameObject()).size(); }

    Level_EscapePrison* level;
    DragMove* gun;
    DragMove* hair;
};

TEST_F(Level_EscapePrisonTest, TheShotIsNoiseOnceAndTheGunRestsSixTenthsAfterItsEnd) {
    EXPECT_TRUE(level->GunAnim->gameObject()->activeSelf());
    EXPECT_FALSE(level->HairAnim->gameObject()->activeSelf()) << "the climb waits";

    Drag({-2, 0}, {0, 1}, 0.1f);
    Frames(2);
    EXPECT_EQ(Gun(), "Shoot");
    EXPECT_TRUE(level->isGunAniming());
    // A restart would bring this time back to near 0, so a greater value after the second drop
    // proves that the same shot is still playing.
    float shotTime = level->GunAnim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Drag({-2, 0}, {0, 1}, 0.1f);
    EXPECT_GT(level->GunAnim->GetCurrentAnimatorStateInfo(0).normalizedTime, shotTime) << "the second drop does not restart it";
    Drag({2, 0}, {0, -1}, 0.1f);
    EXPECT_TRUE(level->GunAnim->gameObject()->activeSelf()) << "no climbing while the gun goes off";
    EXPECT_EQ(WrongCount(), 0u) << "the mark waits for the shot's end";

    level->OnGunAnimEnd();
    ASSERT_EQ(WrongCount(), 1u);
    EXPECT_EQ(Wrongs(level->gameObject())[0]->transform()->position(), level->RightPos->position());
    // These 0.4 s and the 0.05 s drag put the drop at about 0.45 s of the 0.6 s rest, so it is
    // refused. Another 0.2 s makes about 0.65 s, and the gun is free again.
    Seconds(0.4f);
    Drag({-2, 0}, {0, 1}, 0.05f);
    EXPECT_TRUE(level->isGunAniming()) << "still resting";
    EXPECT_EQ(Gun(), "Shoot");
    Seconds(0.2f);
    EXPECT_FALSE(level->isGunAniming());
    EXPECT_EQ(Gun(), "Idle");
    Drag({-2, 0}, {0, 1}, 0.05f);
    EXPECT_EQ(Gun(), "Shoot") << "it may be tried again";
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level_EscapePrisonTest, TheHairBecomesTheRopeAndTheClimbsEndWinsOnce) {
    Drag({2, 0}, {2, -3}, 0.1f);
    EXPECT_FALSE(level->GunAnim->gameObject()->activeSelf());
    EXPECT_TRUE(level->HairAnim->gameObject()->activeSelf());
    EXPECT_TRUE(level->isHairAniming());
    level->OnDrop(gun->transform());
    EXPECT_FALSE(level->isGunAniming()) << "no shot during the climb";
    EXPECT_FALSE(level->IsSucc()) << "the climb must end first";

    level->OnHairAnimEnd();
    // A repeated end call must not report a second win, hence the check for exactly one success
    // after the wait.
    level->OnHairAnimEnd();
    EXPECT_TRUE(level->IsSucc());
    Seconds(0.7f);
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(Rights(level->gameObject()).size(), 1u);
    EXPECT_EQ(WrongCount(), 0u);
}

TEST_F(Level_EscapePrisonTest, NothingElseAndNothingOutOfPlayStartsAScene) {
    DragMove* spoon = MakeDraggable("Spoon", {0, -3}, level->transform());
    Frames(1);
    level->OnDrop(spoon->transform());
    level->OnGunAnimEnd();
    EXPECT_FALSE(level->isGunAniming());
    EXPECT_EQ(WrongCount(), 0u) << "no shot, no mark";
    host->gaming = false;
    // Calling OnDrop directly leaves the drag code out, so it is the level itself that must heed
    // the gaming flag.
    level->OnDrop(gun->transform());
    level->OnDrop(hair->transform());
    EXPECT_EQ(Gun(), "Idle");
    EXPECT_FALSE(level->isHairAniming());
}

} // namespace
