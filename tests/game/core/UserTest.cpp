/*
 * Tests the player profile that GGame::Game hands out: its defaults, its single creation, and what
 * survives a restart. Each test gets an empty in-memory store and a reset game, so the first
 * User() call loads whatever the test has put in the store. Calling ResetForTests in the middle of
 * a test stands for a new launch, because the store outlives it.
 */
#include "game/core/User.h"

#include <gtest/gtest.h>

#include "game/core/GGame.h"
#include "tests/game/core/MemorySettingsScope.h"

namespace {

const char* const kKeys[] = {"Keys", "Coins", "Points", "SkinRewardToPlayed", "ChestSkinPassed", "UserName", "PlayCount",
                             "NoAds", "IsNeedTutorials", "VibratorEnable", "SoundEnable", "Score", "BestScore",
                             "LastSkinRewardLevel", "HintNum", "Hint1List", "Hint2List", "LevelPlaying", "LevelPassedMax",
                             "LevelFailedMax", "LevelPlayedList"};

class UserTest : public ::testing::Test {
protected:
    UserTest() { GGame::Game::ResetForTests(); }
    // The body runs before the members are destroyed, so the game is reset while the in-memory
    // store is still current.
    ~UserTest() override { GGame::Game::ResetForTests(); }
    MemorySettingsScope settings;
};

TEST_F(UserTest, AFreshInstallHasTheDefaultsAndEveryKeyStored) {
    User* user = GGame::Game::User();
    EXPECT_EQ(user->LevelPlaying.Value(), 1);
    EXPECT_EQ(user->LevelPassedMax.Value(), 0);
    EXPECT_EQ(user->HintNum.Value(), 2);
    EXPECT_EQ(user->SkinRewardToPlayed.Value(), -1);
    EXPECT_EQ(user->ChestSkinPassed.Value(), 100);
    EXPECT_TRUE(user->VibratorEnable.Value());
    EXPECT_TRUE(user->SoundEnable.Value()) << "sound is on for a new player";
    EXPECT_TRUE(user->IsNeedTutorials.Value());
    EXPECT_TRUE(user->Hint1List.Value().empty());
    EXPECT_TRUE(user->LevelPlayedList.Value().empty());
    EXPECT_EQ(user->CurrentPlayCount, 0);
    for (const char* key : kKeys) EXPECT_TRUE(settings.Store().HasKey(key)) << key;
}

TEST_F(UserTest, TheProfileIsMadeOnceAndLoadedBeforeTheFirstRequestReturns) {
    settings.Store().SetInt("Coins", 40);
    User* first = GGame::Game::User();
    EXPECT_EQ(first->Coins.Value(), 40);
    EXPECT_EQ(GGame::Game::User(), first);
}

TEST_F(UserTest, StoredHintListsLoseTheirDuplicatesOnLoad) {
    settings.Store().SetString("Hint1List", "3|3|5");
    User* user = GGame::Game::User();
    EXPECT_EQ(user->Hint1List.Value(), (std::vector<int32_t>{3, 5}));
    // The shortened list is written back to the store as well, not just kept in memory.
    EXPECT_EQ(settings.Store().GetString("Hint1List", ""), "3|5");
}

TEST_F(UserTest, LevelStartsSinceLaunchAreNotStored) {
    User* user = GGame::Game::User();
    // This count lives only in the profile object, so 7 falls back to 0, while LevelPlaying comes
    // back from the store as 12.
    user->CurrentPlayCount = 7;
    user->LevelPlaying.SetValue(12);
    GGame::Game::ResetForTests();  // the next launch
    User* again = GGame::Game::User();
    EXPECT_EQ(again->CurrentPlayCount, 0);
    EXPECT_EQ(again->LevelPlaying.Value(), 12);
}

} // namespace
