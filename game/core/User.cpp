#include "game/core/User.h"

#include "game/core/AttrName.h"

User::User()
    : Keys(AttrName::Keys, 0),
      Coins(AttrName::Coins, 0),
      Points(AttrName::Points, 0),
      SkinRewardToPlayed(AttrName::SkinRewardToPlayed, -1),
      ChestSkinPassed(AttrName::ChestSkinPassed, 100),
      Name(AttrName::UserName, ""),
      PlayCount(AttrName::PlayCount, 0),
      IsNoAds(AttrName::NoAds, false),
      IsNeedTutorials(AttrName::IsNeedTutorials, true),
      VibratorEnable(AttrName::VibratorEnable, true),
      SoundEnable(AttrName::SoundEnable, true),
      Score(AttrName::Score, 0),
      BestScore(AttrName::BestScore, 0),
      LastSkinRewardLevel(AttrName::LastSkinRewardLevel, 0),
      HintNum("HintNum", 2),
      Hint1List("Hint1List", ""),
      Hint2List("Hint2List", ""),
      LevelPlaying("LevelPlaying", 1),
      LevelPassedMax("LevelPassedMax", 0),
      LevelFailedMax("LevelFailedMax", 0),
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
