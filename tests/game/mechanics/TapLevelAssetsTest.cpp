#include <fstream>
#include <sstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "game/core/Level.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Vector2;

// The tap levels' prefabs played in the test world by their solution and wrong-try
// scripts, read with the moves the QA runner knows (coordinates in world units).
class TapLevelAssetsTest : public tap_test::TapWorld {
protected:
    Level* Load(const std::string& name) { return InstantiateLevel(name); }



    size_t Wrongs() { return MarksUnder(host->level.Get(), "WrongTip").size(); }
};

TEST_F(TapLevelAssetsTest, TheWrongTryShowsTheWrongMarkAndTheSolutionThenWins) {
    for (const char* name : {"L002_FindTarget", "L003_SelectOption", "L010_GuessBall"}) {
        SCOPED_TRACE(name);
        host->successes = 0;
        Level* level = Load(name);
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->TitleText) << "no question text";
        EXPECT_FALSE(level->TitleText->text().empty());

        PlayScript(std::string(name) + ".wrong");
        EXPECT_EQ(Wrongs(), 1u);
        Seconds(2);
        EXPECT_EQ(host->successes, 0);
        EXPECT_EQ(Wrongs(), 0u);

        PlayScript(name);
        Seconds(1);
        EXPECT_EQ(host->successes, 1);
        EXPECT_EQ(Wrongs(), 0u);
        eng::Destroy(host->level.Get());
        Frames(1);
    }
}

TEST_F(TapLevelAssetsTest, EveryOtherThingInTheFindTargetPictureIsWrong) {
    Level* level = Load("L002_FindTarget");
    ASSERT_NE(level, nullptr);
    // The parts of the house and the tree each count as their whole item.
    for (const char* part : {"Elephant", "House/Roof", "House/Walls", "Tree/Crown", "Tree/Trunk"}) {
        SCOPED_TRACE(part);
        Tap(Centre(part) + Vector2(0.05f, 0.05f));
        EXPECT_EQ(Wrongs(), 1u);
        Seconds(1.1f);
    }
    EXPECT_FALSE(level->IsSucc());
}

} // namespace
