/*
 * Checks that each AttrName constant listed here holds its own identifier as its text. The list is
 * kept by hand, so a constant added to AttrName is covered only once it gets a line of its own.
 */
#include <gtest/gtest.h>

#include "game/core/AttrName.h"

namespace {

// Stored progress is found by these exact texts, so a slip in one loses a setting.
TEST(AttrNameTest, EveryKeyIsSpelledLikeItsConstant) {
// The # operator turns the argument into a string literal, so EXPECT_KEY(Coins) compares the
// characters of AttrName::Coins with "Coins".
#define EXPECT_KEY(name) EXPECT_STREQ(AttrName::name, #name)
    EXPECT_KEY(UserName);
    EXPECT_KEY(NoAds);
    EXPECT_KEY(PlayCount);
    EXPECT_KEY(Keys);
    EXPECT_KEY(Coins);
    EXPECT_KEY(Points);
    EXPECT_KEY(VibratorEnable);
    EXPECT_KEY(SoundEnable);
    EXPECT_KEY(SkinRewardToPlayed);
    EXPECT_KEY(ChestSkinPassed);
    EXPECT_KEY(IsNeedTutorials);
    EXPECT_KEY(BestScore);
    EXPECT_KEY(Score);
    EXPECT_KEY(LastSkinRewardLevel);
    EXPECT_KEY(CurrentSkinId);
    EXPECT_KEY(UnlockedSkin);
    EXPECT_KEY(HighScore);
    EXPECT_KEY(HighVersusScore);
    EXPECT_KEY(VideoCoinChance);
    EXPECT_KEY(LastCollectTime);
    EXPECT_KEY(LastVideoUpdateTime);
    EXPECT_KEY(LevelNum);
    EXPECT_KEY(SpeedLevel);
    EXPECT_KEY(PowerLevel);
    EXPECT_KEY(CoinsLevel);
    EXPECT_KEY(OfflineLevel);
#undef EXPECT_KEY
}

} // namespace
