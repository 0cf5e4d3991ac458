#pragma once

// Keys of the stored settings, each constant's value equal to its name. Keys the profile
// uses only once are written as literals where it creates its values instead.
namespace AttrName {

inline constexpr const char* UserName = "UserName";
inline constexpr const char* NoAds = "NoAds";
inline constexpr const char* PlayCount = "PlayCount";
inline constexpr const char* Keys = "Keys";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Points = "Points";
inline constexpr const char* VibratorEnable = "VibratorEnable";
inline constexpr const char* SoundEnable = "SoundEnable";
inline constexpr const char* SkinRewardToPlayed = "SkinRewardToPlayed";
inline constexpr const char* ChestSkinPassed = "ChestSkinPassed";
inline constexpr const char* IsNeedTutorials = "IsNeedTutorials";
inline constexpr const char* BestScore = "BestScore";
inline constexpr const char* Score = "Score";
inline constexpr const char* LastSkinRewardLevel = "LastSkinRewardLevel";
inline constexpr const char* CurrentSkinId = "CurrentSkinId";
inline constexpr const char* UnlockedSkin = "UnlockedSkin";

// Kept in the catalogue though no stored setting of the game uses them.
inline constexpr const char* HighScore = "HighScore";
inline constexpr const char* HighVersusScore = "HighVersusScore";
inline constexpr const char* VideoCoinChance = "VideoCoinChance";
inline constexpr const char* LastCollectTime = "LastCollectTime";
inline constexpr const char* LastVideoUpdateTime = "LastVideoUpdateTime";
inline constexpr const char* LevelNum = "LevelNum";
inline constexpr const char* SpeedLevel = "SpeedLevel";
inline constexpr const char* PowerLevel = "PowerLevel";
inline constexpr const char* CoinsLevel = "CoinsLevel";
inline constexpr const char* OfflineLevel = "OfflineLevel";

} // namespace AttrName
