/*
 * Ties each profile field to its settings key, default and range, then loads them all. The
 * constructor finishes with Init, so a profile is filled as soon as it exists. A new stored field
 * needs a line in both the initializer list and Init, or it keeps its unloaded value.
 */
#include "game/core/User.h"

#include "game/core/AttrName.h"

// For the counters the numbers are default, lowest and highest: HintNum starts at 2 and may fall
// to 0, while SkinRewardToPlayed starts at its lowest value, -1.
User::User()
    : Keys(AttrName::Keys, 0, 0, kMaxCount),
      Coins(AttrName::Coins, 0, 0, kMaxCoins),
      Points(AttrName::Points, 0, 0, kMaxCount),
      SkinRewardToPlayed(AttrName::SkinRewardToPlayed, -1, -1, kMaxCount),
      ChestSkinPassed(AttrName::ChestSkinPassed, 100, 0, kMaxCount),
      Name(AttrName::UserName, ""),
      PlayCount(AttrName::PlayCount, 0, 0, kMaxCount),
      IsNoAds(AttrName::NoAds, false),
      IsNeedTutorials(AttrName::IsNeedTutorials, true),
      VibratorEnable(AttrName::VibratorEnable, true),
      SoundEnable(AttrName::SoundEnable, true),
      Score(AttrName::Score, 0, 0, kMaxCount),
      BestScore(AttrName::BestScore, 0, 0, kMaxCount),
      LastSkinRewardLevel(AttrName::LastSkinRewardLevel, 0, 0, kMaxLevel),
      HintNum("HintNum", 2, 0, kMaxCount),
      Hint1List("Hint1List", ""),
      Hint2List("Hint2List", ""),
      LevelPlaying("LevelPlaying", 1, 1, kMaxLevel),
      LevelPassedMax("LevelPassedMax", 0, 0, kMaxLevel),
      LevelFailedMax("LevelFailedMax", 0, 0, kMaxLevel),
      LevelPlayedList("LevelPlayedList", "") {
    CurrentPlayCount = 0;
    Init();
}

void User::Init() {
    Keys.Init();
    Coins.Init();
    Points.Init();
    SkinRewardToPlayed.Init();
    ChestSkinPassed.Init();
    Name.Init();
    PlayCount.Init();
    IsNoAds.Init();
    HintNum.Init();
    Hint1List.Init();
    Hint2List.Init();
    // Duplicates can only be removed once the lists are loaded. LevelPlayedList gets no such pass.
    Hint1List.RemoveDuplicate();
    Hint2List.RemoveDuplicate();
    LastSkinRewardLevel.Init();
    Score.Init();
    BestScore.Init();
    IsNeedTutorials.Init();
    VibratorEnable.Init();
    SoundEnable.Init();
    LevelPlaying.Init();
    LevelPassedMax.Init();
    LevelFailedMax.Init();
    LevelPlayedList.Init();
}
