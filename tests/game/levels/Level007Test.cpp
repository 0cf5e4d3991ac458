/*
 * Drops the sun along the beach and follows a scene that runs on its own clock once started. A
 * drop within half a unit of x = 0 starts it: the sunbather's first sprite comes, then the second
 * together with the group's, then the mark and the win. Later drops still switch the glow, but
 * they neither restart nor stop the scene.
 */
#include "game/levels/Level007.h"

#include "tests/game/levels/SunshineWorld.h"

namespace {

// The single sunbather, the group and the place of the right mark.
class Level007Test : public sunshine_test::SunshineWorld<Level007> {
protected:
    Level007Test() {
        level->Person = Make("Person", level->transform())->AddComponent<eng::SpriteRenderer>();
        level->Person1 = eng::Resources::Load<eng::Sprite>("shape:square");
        level->Person2 = eng::Resources::Load<eng::Sprite>("shape:star");
        level->Persons1 = Make("Group", level->transform())->AddComponent<eng::SpriteRenderer>();
        level->Persons1Sprite = eng::Resources::Load<eng::Sprite>("shape:heart");
        level->FinalPos = Make("FinalPos", level->transform())->transform();
        level->FinalPos->SetPosition({0, 1, 0});
        Frames(1);
    }
};

TEST_F(Level007Test, TheSunOverTheBeachPlaysTheTanningSceneOnceAndWins) {
    level->OnClick(level->Person->transform());
    EXPECT_EQ(wrongs, 1) << "a tap before the sun is wrong";
    DropSunAtX(0.4f);
    EXPECT_TRUE(Glowing()) << "within half a unit";
    // A second drop inside the spot, made while the scene is running, to show that it is not
    // started twice.
    DropSunAtX(-0.3f);
    Seconds(0.35f);
    EXPECT_EQ(level->Person->sprite(), level->Person1);
    EXPECT_EQ(level->Persons1->sprite(), nullptr);
    level->OnClick(level->Person->transform());
    EXPECT_EQ(wrongs, 1) << "a tap during the scene does nothing";
    // Counted from the second drop, the first sprite is seen at 0.35 s, the second at 1.25 s and
    // the win by 1.75 s.
    Seconds(0.9f);
    EXPECT_EQ(level->Person->sprite(), level->Person2);
    EXPECT_EQ(level->Persons1->sprite(), level->Persons1Sprite);
    EXPECT_EQ(host->successes, 0);
    Seconds(0.5f);
    EXPECT_EQ(host->successes, 1);
    ASSERT_EQ(Rights().size(), 1u) << "the second drop did not start the scene again";
    EXPECT_EQ(Rights()[0]->transform()->position(), level->FinalPos->position());
    // A second scene would have left its own mark by now.
    Seconds(2);
    EXPECT_EQ(Rights().size(), 1u);
}

TEST_F(Level007Test, TheSceneRunsOnWhenTheSunIsMovedAwayButTheGlowGoes) {
    DropSunAtX(0);
    Seconds(0.1f);
    // Exactly 0.5 is already outside, whereas 0.4 in the test above still glows.
    DropSunAtX(0.5f);
    EXPECT_FALSE(Glowing()) << "half a unit off is off the spot";
    EXPECT_FALSE(level->sun());
    Seconds(1.8f);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level007Test, ADropBesideTheBeachChangesNothing) {
    DropSunAtX(-1);
    // Longer than the whole scene takes, so a late start would show as well.
    Seconds(2);
    EXPECT_FALSE(level->finalStarted());
    EXPECT_EQ(level->Person->sprite(), nullptr);
    EXPECT_EQ(host->successes, 0);
}

} // namespace
