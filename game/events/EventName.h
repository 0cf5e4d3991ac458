/*
 * Gives senders and listeners one spelling for each event name, for use with EventManager::Send
 * and GEventMethod. The bus compares the text, not the pointer, so changing a value cuts off
 * whoever still uses the old text. A name without event objects or listeners is dropped silently
 * when sent, so a misspelt literal goes unnoticed where a misspelt constant fails to compile.
 */
#pragma once

// Names of the events the framework knows, each constant equal to its name.
namespace EventName {
// An ordinary name to the bus, which does not treat it as "no event".
inline constexpr const char* None = "None";
inline constexpr const char* Test = "Test";
inline constexpr const char* CurrentScoreChanged = "CurrentScoreChanged";
inline constexpr const char* BestScoreChanged = "BestScoreChanged";
inline constexpr const char* CoinChanged = "CoinChanged";
inline constexpr const char* GoldChanged = "GoldChanged";
inline constexpr const char* ItemSelectChanged = "ItemSelectChanged";
inline constexpr const char* PurchaseOk = "PurchaseOk";
// A different key from NoAds below: a listener of one does not hear the other.
inline constexpr const char* RemoveAds = "RemoveAds";
inline constexpr const char* Relive = "Relive";
inline constexpr const char* PauseGame = "PauseGame";
inline constexpr const char* StaminaChanged = "StaminaChanged";
inline constexpr const char* KeyChanged = "KeyChanged";
inline constexpr const char* LevelItemClicked = "LevelItemClicked";
inline constexpr const char* ChallengeBuyBall = "ChallengeBuyBall";
inline constexpr const char* GotoMainMenuScreen = "GotoMainMenuScreen";
// This name and the next four also stand in EventManager::EventClasses, so sending them runs an
// event object even when no listener is enrolled.
inline constexpr const char* GotoShop = "GotoShop";
inline constexpr const char* Rate = "Rate";
inline constexpr const char* ShowRank = "ShowRank";
inline constexpr const char* StartGameSolo = "StartGameSolo";
inline constexpr const char* StartGameVersus = "StartGameVersus";
inline constexpr const char* GameStarted = "GameStarted";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* UpdateBallPos = "UpdateBallPos";
inline constexpr const char* NoAds = "NoAds";
inline constexpr const char* GameModeChanged = "GameModeChanged";
inline constexpr const char* OneHeroDeadOrMiss = "OneHeroDeadOrMiss";
inline constexpr const char* OnKillNumChanged = "OnKillNumChanged";
inline constexpr const char* OnPlayerKillOthers = "OnPlayerKillOthers";
inline constexpr const char* OnStageLoaded = "OnStageLoaded";
inline constexpr const char* OnDoubleRewardGet = "OnDoubleRewardGet";
inline constexpr const char* UsernameChanged = "UsernameChanged";
inline constexpr const char* OnSkinChanged = "OnSkinChanged";
inline constexpr const char* OnCubeColorChanged = "OnCubeColorChanged";
inline constexpr const char* HitBound = "HitBound";
} // namespace EventName
