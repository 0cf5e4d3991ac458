#pragma once
#include "game/core/BoolAttrValue.h"
#include "game/core/GGame.h"
#include "game/core/IntAttrValue.h"
#include "game/core/IntListAttrValue.h"
#include "game/core/StringAttrValue.h"

// The player profile: every stored counter and switch of the player, each written through
// to the stored settings the moment it changes, plus the level starts since launch.
class User {
public:
    // The ranges of the stored counters. Level numbers keep counting past the level table,
    // so their bound is one no player reaches; every bound leaves room for the sums the
    // game makes (a level plus one, coins plus a reward) to stay within an int.
    static constexpr int kMaxLevel = 1'000'000;
    static constexpr int kMaxCoins = 1'000'000'000;
    static constexpr int kMaxCount = 1'000'000'000;

    IntAttrValue Keys;
    IntAttrValue Coins;
    IntAttrValue Points;
    IntAttrValue SkinRewardToPlayed;
    IntAttrValue ChestSkinPassed;
    StringAttrValue Name;
    IntAttrValue PlayCount;
    BoolAttrValue IsNoAds;
    BoolAttrValue IsNeedTutorials;
    BoolAttrValue VibratorEnable;
    BoolAttrValue SoundEnable;
    IntAttrValue Score;
    IntAttrValue BestScore;
    IntAttrValue LastSkinRewardLevel;
    IntAttrValue HintNum;
    IntListAttrValue Hint1List;
    IntListAttrValue Hint2List;
    IntAttrValue LevelPlaying;
    IntAttrValue LevelPassedMax;
    IntAttrValue LevelFailedMax;
    IntListAttrValue LevelPlayedList;
    // Level starts since the game was launched; not stored.
    int CurrentPlayCount = 0;

    // Loads every value from the store (and writes each back), in the profile's order.
    void Init();

private:
    friend class GGame::Singleton<User>;
    User();
};
