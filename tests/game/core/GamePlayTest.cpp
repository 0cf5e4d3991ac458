/*
 * Runs the game flow controller through whole level rounds: start, win, failure, restart, revive
 * and moving on, with the texts and stored counters they use. Each test prepares the table and the
 * user's values first, because the controller reads them when it starts, then steps frames and
 * checks game state, stored progress, analytics events and log lines. In the events, "people"
 * counts a player once per level, while "times" counts each win or failure.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/assist/Guide_Erase.h"
#include "tests/game/core/GameFlowWorld.h"
#include "tests/support/TransactionRecorder.h"

namespace flow_test {
namespace {

class GamePlayTest : public GameFlowWorld {};

bool Holds(const IntListAttrValue& list, int v) {
    const auto& l = list.Value();
    return std::find(l.begin(), l.end(), v) != l.end();
}

TEST_F(GamePlayTest, FirstLaunchOpensLevelOneInPlayWithTheTutorialOn) {
    // The default table plays the thirsty-bird level in each row, so row 1 is pointed at the level
    // whose tutorial guide is looked up below. This has to happen before the start, which makes
    // the level object.
    PointRow(1, "L001_FindKey");
    StartGame();
    EXPECT_EQ(game->GameState, GameState::Gaming);
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_TRUE(game->IsStageReady());
    ASSERT_NE(game->Level.Get(), nullptr);
    EXPECT_EQ(game->CurrentLevelObject()->name(), "L001_FindKey");
    EXPECT_TRUE(game->IsGuideLevel());
    auto* guide = game->CurrentLevelObject()->GetComponentInChildren<Guide_Erase>(true);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->gameObject()->activeInHierarchy());
    // A level joins the played list when it starts; no win is needed.
    EXPECT_TRUE(Holds(user().LevelPlayedList, 1));
    EXPECT_EQ(ProgressionEvents("Start:game:level:1"), 1);
    EXPECT_EQ(ProgressionEvents("Start:game:people:1"), 1);
    EXPECT_EQ(user().CurrentPlayCount, 1);
}

TEST_F(GamePlayTest, WinningBelowTheBestPassedLevelCountsTheWinButNotANewPlayer) {
    // Level 5 lies below the best passed level 7, so its win must leave the 7 alone and send no
    // "people" event. Level 8 later beats 7 and does both.
    user().LevelPassedMax.SetValue(7);
    user().LevelPlaying.SetValue(5);
    StartGame();
    EXPECT_FALSE(game->IsGuideLevel());
    game->GameSuccess();
    EXPECT_EQ(game->GameState, GameState::Result);
    EXPECT_EQ(user().LevelPassedMax.Value(), 7);
    EXPECT_EQ(ProgressionEvents("Complete:game:times:5"), 1);
    EXPECT_EQ(ProgressionEvents("Complete:game:people:5"), 0);

    game->NextLevel();
    Frames(2);
    game->SetCurrentLevel(8);
    game->Restart();
    // A win is ignored in the result state, so the game had to be brought back into play before
    // this one could count.
    game->GameSuccess();
    EXPECT_EQ(user().LevelPassedMax.Value(), 8);
    EXPECT_EQ(ProgressionEvents("Complete:game:people:8"), 1);
}

TEST_F(GamePlayTest, SuccessScreenComesSevenTenthsOfASecondAfterAWinWhenNoAdIsDue) {
    StartGame();
    game->GameSuccess();
    game->GameSuccess();  // a second report in the result state is ignored
    double wonAt = engine->time().time;
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Pass Level :1"); }, 3));
    // The screen opens on a frame boundary, so the check allows 0.025 s, one and a half frames at
    // 60 frames a second.
    EXPECT_NEAR(engine->time().time - wonAt, 0.7, 1.5 / 60);
    // Running on for another second would bring out a second success screen if the repeated report
    // had queued one.
    Seconds(1);
    EXPECT_EQ(log.Count("Pass Level :1"), 1);
    EXPECT_EQ(ProgressionEvents("Complete:game:level:1"), 1);
    EXPECT_EQ(ProgressionEvents("Complete:game:times:1"), 1);
}

TEST_F(GamePlayTest, SuccessScreenWaitsForTheInterstitialsAnswer) {
    // The standing rules: from the third level start on, 10 s after the last interstitial.
    MakeAds();
    StartGame();
    // StartGame makes the first level start and the two restarts make it three, the count from
    // which an interstitial is allowed.
    game->Restart();
    game->Restart();
    Seconds(10.5f);
    ASSERT_TRUE(Ads::Instance->CanPlayInterstitial(user().CurrentPlayCount)) << "the standing ad rules must let one through";
    game->GameSuccess();
    // 0.8 s is past the 0.7 s delay of a win without an ad, so a screen that did not wait would
    // already be up.
    Seconds(0.8f);
    EXPECT_FALSE(log.Contains("Pass Level :1")) << "the interstitial is still up";
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Pass Level :1"); }, 5));
    EXPECT_EQ(ProgressionEvents("Complete:ReplayPage:carry:1"), 1);
    // Showing the ad starts the 10 s interval again, so another one is refused right away.
    EXPECT_FALSE(Ads::Instance->CanPlayInterstitial(user().CurrentPlayCount)) << "the shown interstitial was recorded";
}

TEST_F(GamePlayTest, LevelNumbersWrapOntoTheTableAndNeverGoBelowOne) {
    user().LevelPlaying.SetValue(110);
    StartGame();
    EXPECT_EQ(game->LevelData.LevelID, 110);
    game->NextLevel();
    EXPECT_EQ(game->CurrentLevel(), 111);
    // Level numbers go on past the table while the row wraps: (111 - 1) % 110 is index 0, the row
    // with LevelID 1.
    EXPECT_EQ(game->LevelData.LevelID, 1) << "level 111 plays row 0";
    game->Play(0);
    EXPECT_EQ(game->CurrentLevel(), 1);
    game->Play(-4);
    EXPECT_EQ(user().LevelPlaying.Value(), 1);
}

// The play count rises on start, revive and restart alike (1, 2, 3), and it is the count passed to
// the interstitial rule.
TEST_F(GamePlayTest, EveryEntryIntoPlayCountsAsALevelStartIncludingARevive) {
    StartGame();
    EXPECT_EQ(user().CurrentPlayCount, 1);
    game->Revive();
    EXPECT_EQ(user().CurrentPlayCount, 2);
    game->Restart();
    EXPECT_EQ(user().CurrentPlayCount, 3);
    EXPECT_EQ(ProgressionEvents("Start:game:people:1"), 1) << "a player is counted once per level";
}

TEST_F(GamePlayTest, RowsThatCannotBeMadeAreSkippedWithOneLogLineEachAndLockNothing) {
    PointRow(3, "L003_NotAuthoredYet");
    PointRow(4, "L004_AlsoMissing");
    StartGame();
    EXPECT_TRUE(game->CanMake(2));
    EXPECT_FALSE(game->CanMake(3));
    // (113 - 1) % 110 is index 2, the same row as level 3.
    EXPECT_FALSE(game->CanMake(113)) << "the table wraps after its 110 rows";
    game->Play(3);
    Frames(2);
    // Row 3 has been asked for by CanMake(3), CanMake(113) and Play(3) by now, yet its missing
    // object is logged once.
    EXPECT_EQ(log.Count("no level object at levels/L003_NotAuthoredYet/L003_NotAuthoredYet"), 1);
    EXPECT_EQ(log.Count("Level 3 (row 3) cannot be made: skipped"), 1);
    EXPECT_EQ(log.Count("Level 4 (row 4) cannot be made: skipped"), 1);
    // Play(3) passes over rows 3 and 4 and settles on the first one that can be made.
    EXPECT_EQ(game->CurrentLevel(), 5);
    EXPECT_EQ(game->GameState, GameState::Gaming);
    ASSERT_NE(game->Level.Get(), nullptr);

    // With 2 as the best pass the next level would be 3; rows 3 and 4 are skipped, which gives 5.
    user().LevelPassedMax.SetValue(2);
    EXPECT_EQ(game->NextToPlay(), 5) << "the rows that cannot be made do not lock the one after them";
    user().LevelPassedMax.SetValue(5);
    EXPECT_EQ(game->NextToPlay(), 6);
}

TEST_F(GamePlayTest, ATableWhereNoRowCanBeMadeLeadsToTheHall) {
    // Level numbers wrap onto the table, so a search for a playable row must stop by itself when
    // there is none; it ends in the hall without a level object.
    for (int id = 1; id <= GamePlay::kLevelCount; ++id) PointRow(id, "L000_Nothing");
    StartGame();
    Frames(2);
    EXPECT_EQ(game->GameState, GameState::Hall);
    EXPECT_EQ(game->Level.Get(), nullptr);
}

TEST_F(GamePlayTest, ResetRestoresTimeAndReplacesTheLevelObject) {
    StartGame();
    // The Ref tests false once its object is destroyed, which a raw pointer could not show.
    eng::Ref<eng::GameObject> first = game->CurrentLevelObject();
    // A time scale of 0 stands for a paused game; a restart that left it there would open a frozen
    // level.
    eng::Time::SetTimeScale(0);
    game->Restart();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    Frames(1);
    EXPECT_FALSE(first) << "the old level object is gone";
    EXPECT_NE(game->CurrentLevelObject(), nullptr);
}

TEST_F(GamePlayTest, FailureVibratesReportsAndKeepsPlaying) {
    // The setting is turned off to show that a failure vibrates regardless of it.
    user().VibratorEnable.SetValue(false);
    StartGame();
    game->GameFail();
    game->GameFail();
    Frames(2);
    EXPECT_EQ(game->GameState, GameState::Gaming);
    EXPECT_EQ(log.Count("Vibration: device default"), 2) << "the standard vibration, whatever the setting";
    // Two failures give two "times" and two "level" events but one "people" event, since the first
    // failure already raised LevelFailedMax to 1.
    EXPECT_EQ(ProgressionEvents("Fail:game:times:1"), 2);
    EXPECT_EQ(ProgressionEvents("Fail:game:people:1"), 1);
    EXPECT_EQ(user().LevelFailedMax.Value(), 1);
    EXPECT_EQ(ProgressionEvents("Fail:game:level:1"), 2);
    game->GameSuccess();
    game->GameFail();
    EXPECT_EQ(ProgressionEvents("Fail:game:times:1"), 2) << "ignored in the result state";
}

TEST_F(GamePlayTest, TextsAreLookedUpByLevelIdWithEnglishAsFallback) {
    // The number is the language's position in the source: 0 is English, added first, and 1 is
    // Russian.
    texts->Set("Level_005_Title", 0, "Nine plus one times zero");
    texts->Set("Level_005_Title", 1, " ");
    texts->Set("Level_005_PassText", 0, "Multiplication first!");
    texts->Set("Level_005_PassText", 1, "Сначала умножение!");
    user().LevelPlaying.SetValue(5);
    eng::LocalizationManager::SetCurrentLanguage("Russian");
    StartGame();
    EXPECT_EQ(game->GetTitleText(), "Nine plus one times zero") << "a blank text falls back to English";
    EXPECT_EQ(game->GetPassText(), "Сначала умножение!");
    // No text was set for this key, and with a level texts table present that gives an empty
    // string, not the key's name.
    EXPECT_EQ(game->GetHintTip1(), "");
    ASSERT_NE(game->Level->TitleText.Get(), nullptr);
    EXPECT_EQ(game->Level->TitleText->text().find("Nine plus one"), 0u) << "the level's title shows the looked-up text";
    EXPECT_EQ(GamePlay::TextKey(5, "Title"), "Level_005_Title");
    // The level id is padded with zeros to three digits, and longer ids such as 1000 are kept
    // whole.
    EXPECT_EQ(GamePlay::TextKey(42, "HintTip1"), "Level_042_HintTip1");
    EXPECT_EQ(GamePlay::TextKey(1000, "Title"), "Level_1000_Title");
}

TEST_F(GamePlayTest, TranslationTableIsMergedAtStartAndAFailedImportOnlyLogs) {
    auto csv = std::make_shared<eng::TextAsset>();
    csv->text = "Key;English;Russian\nLevel_001_Title;Find the hidden key;Найди ключ\n";
    // Built by hand because MakeGame would assign the table without texts. The fields are filled
    // before the next frame, when the controller's start runs.
    game = Make("GamePlay")->AddComponent<GamePlay>();
    game->LevelDatas = table;
    game->LanguageCsv = csv;
    Frames(2);
    EXPECT_EQ(eng::LocalizationManager::GetTranslation("Level_001_Title", "Russian"), "Найди ключ");
    EXPECT_FALSE(log.Contains("UseLocalizationCSV Failed!"));
    // The first game has to be gone before the second is built. The new engine then starts with no
    // translation source and with services made afresh, and this time the import fails.
    engine.reset();

    engine = std::make_unique<eng::Engine>();
    eng::LocalizationManager::ClearSources();
    GGame::Game::ResetForTests();
    StartGame();
    EXPECT_EQ(log.Count("UseLocalizationCSV Failed!"), 1);
    EXPECT_EQ(game->GameState, GameState::Gaming) << "the game goes on without the texts";
    EXPECT_EQ(game->GetTitleText(), "") << "a table that was there but did not import leaves the texts empty";
}

// Without the level texts file the game still starts, and the player sees the names of the
// missing texts rather than nothing.
TEST_F(GamePlayTest, WithoutTheLevelTextsTheLevelsShowTheNamesOfTheirTexts) {
    game = Make("GamePlay")->AddComponent<GamePlay>();
    // LanguageCsv is left unset here. That case shows key names, unlike a table that is present
    // but fails to import, which gives empty texts.
    game->LevelDatas = table;
    Frames(2);
    EXPECT_EQ(game->GameState, GameState::Gaming);
    EXPECT_TRUE(log.Contains("The level texts are missing"));
    EXPECT_EQ(game->GetTitleText(), "Level_001_Title");
    ASSERT_NE(game->Level->TitleText.Get(), nullptr);
    EXPECT_EQ(game->Level->TitleText->text(), "Level_001_Title");
}


// A first pass earns its coins in the same transaction that stores the level as passed.
TEST_F(GamePlayTest, AFirstPassStoresTheLevelAndItsCoinsTogether) {
    auto recorder = std::make_unique<eng::test::TransactionRecorder>();
    // The pointer is taken before the move, because SetCurrent takes over the recorder and leaves
    // the unique_ptr empty.
    eng::test::TransactionRecorder* store = recorder.get();
    eng::SettingsStore::SetCurrent(std::move(recorder));
    // Services are reset after the store is swapped so that the user is made anew on the recording
    // store.
    GGame::Game::ResetForTests();
    // Starting from 30 shows that the reward is added to the coins and does not replace them.
    user().Coins.SetValue(30);
    StartGame();
    game->GameSuccess();
    EXPECT_EQ(store->GetInt("LevelPassedMax", 0), 1);
    EXPECT_EQ(store->GetInt("Coins", 0), 30 + GamePlay::kFirstPassCoins);
    EXPECT_TRUE(store->WroteTogether({"LevelPassedMax", "Coins"}));
}

// Counters at the edge of their range never overflow: coins stop at their cap and a stored
// level number out of range is brought back with a log line.
TEST_F(GamePlayTest, CountersAtTheirLimitsStayInRange) {
    eng::SettingsStore::Current().SetInt("Coins", 2147483647);
    // The smallest int is written as a subtraction because 2147483648 on its own does not fit in
    // an int.
    eng::SettingsStore::Current().SetInt("LevelPlaying", -2147483647 - 1);
    eng::SettingsStore::Current().SetInt("LevelPassedMax", 2147483647);
    // Hides the world's own log and is in place before StartGame, so it catches the lines written
    // when the values load.
    eng::LogCapture log;
    StartGame();
    EXPECT_EQ(log.Count("Stored Coins was 2147483647, outside 0..1000000000"), 1) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Count("Stored LevelPlaying was -2147483648"), 1);
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_EQ(user().LevelPassedMax.Value(), User::kMaxLevel);
    game->SetCurrentLevel(User::kMaxLevel);
    game->Restart();
    // One below the top makes the next win a first pass, which earns coins; they are already at
    // their cap and must stay there.
    user().LevelPassedMax.SetValue(User::kMaxLevel - 1);
    game->GameSuccess();
    EXPECT_EQ(user().Coins.Value(), User::kMaxCoins);
    // There is no level above kMaxLevel, so moving on stays on it.
    game->NextLevel();
    EXPECT_EQ(game->CurrentLevel(), User::kMaxLevel);
}

} // namespace
} // namespace flow_test
