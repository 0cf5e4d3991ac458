/*
 * Drives the success and fail screens through a whole game: a level is won or lost, a button is
 * tapped or time passes, and the test reads what the game, the user's data, the ads and the event
 * log say afterwards. Scripted ads decide whether a video exists, how long it lasts and whether it
 * is watched to the end. The order of setup matters: ad scripts and stored values come first, then
 * the ads, then StartGame. Whether a level was restarted or continued is told by the identity of
 * its Level object.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/FailScreen.h"
#include "game/ui/SuccScreen.h"
#include "game/skins/SkinReward.h"
#include "tests/game/ui/ScreensWorld.h"

namespace screens_test {
namespace {

class ResultScreensTest : public ScreensWorld {
protected:
    // A part that does not exist reads as hidden, so a false result does not prove that the path
    // is right.
    static bool Active(eng::Component* screen, const std::string& path) {
        eng::GameObject* go = Part(screen, path);
        return go && go->activeInHierarchy();
    }
    static std::string TextOf(eng::Component* screen, const std::string& path) {
        eng::GameObject* go = Part(screen, path);
        auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Both conditions are needed: the next level counts as reached only when play is on and the
    // success screen is gone as well.
    bool StepUntilGaming(float seconds = 10) {
        return StepUntil([this] { return game->GameState == GameState::Gaming && !SuccScreen::Instance.Get(); }, seconds);
    }
    static std::string Id(const char* prefix, int level) { return prefix + std::to_string(level); }
};

TEST_F(ResultScreensTest, WithoutAHintVideoTheSuccessScreenLooksNotReadyAndItsVideoButtonOnlyShowsTheBubble) {
    // The script must be in place before MakeAds, so that the ads start out with no video to
    // offer.
    ScriptAds({{"default", {{"fill", 0}}}});
    MakeAds();
    StartGame();
    int hints = user().HintNum.Value();
    SuccScreen* succ = Win();
    ASSERT_TRUE(succ);
    EXPECT_EQ(TextOf(succ, "Content/Card/LevelText"), "Level 1");
    EXPECT_EQ(TextOf(succ, "Content/Card/PassText"), "pass text of row 1");
    EXPECT_FALSE(Active(succ, "Content/Card/BtnVideo/VideoIcon"));
    EXPECT_TRUE(Active(succ, "Content/Card/BtnVideo/WaitVideo"));
    EXPECT_EQ(succ->BtnHint->color(), succ->WaitColor);
    EXPECT_FALSE(Active(succ, "Content/NoAdBubble"));

    TapPart(succ, "Content/Card/BtnVideo");
    EXPECT_TRUE(Active(succ, "Content/NoAdBubble"));
    // The tap is logged as a click even though no video could be played.
    EXPECT_EQ(ProgressionEvents(Id("Complete:point_get:click:", 1)), 1);
    Seconds(2);
    EXPECT_FALSE(Active(succ, "Content/NoAdBubble")) << "the bubble hides itself";
    EXPECT_EQ(user().HintNum.Value(), hints);
    EXPECT_EQ(SuccScreen::Instance.Get(), succ) << "the screen stays, the player can still go on";
    EXPECT_EQ(game->CurrentLevel(), 1);

    TapPart(succ, "Content/Card/BtnNext");
    ASSERT_TRUE(StepUntilGaming(3)) << "after the first pass's coins have flown";
    EXPECT_EQ(game->CurrentLevel(), 2);
    Frames(1);
    EXPECT_FALSE(SuccScreen::Instance.Get()) << "the next level's layout removes the screen";
}

TEST_F(ResultScreensTest, ARewardedHintVideoAddsAHintAndGoesToTheNextLevel) {
    Ads* ads = ReadyAds(AdPlacement::Hint);
    StartGame();
    int hints = user().HintNum.Value();
    SuccScreen* succ = Win();
    ASSERT_TRUE(succ);
    EXPECT_TRUE(Active(succ, "Content/Card/BtnVideo/VideoIcon"));
    EXPECT_FALSE(Active(succ, "Content/Card/BtnVideo/WaitVideo"));
    EXPECT_NE(succ->BtnHint->color(), succ->WaitColor);

    // Read before the tap, because the expected value is the count from before level 2 starts.
    int plays = user().CurrentPlayCount;
    TapPart(succ, "Content/Card/BtnVideo");
    EXPECT_EQ(game->CurrentLevel(), 1) << "nothing before the video's answer";
    ASSERT_TRUE(StepUntilGaming());
    EXPECT_EQ(user().HintNum.Value(), hints + 1);
    EXPECT_EQ(game->CurrentLevel(), 2);
    EXPECT_EQ(ads->LastRewardVideoLevel, plays) << "the play count when the video answered";
}

TEST_F(ResultScreensTest, AHintVideoNotWatchedToTheEndLeavesTheSuccessScreenUp) {
    ScriptAds({{"default", {{"viewer", "close"}}}});
    Ads* ads = ReadyAds(AdPlacement::Hint);
    StartGame();
    int hints = user().HintNum.Value();
    SuccScreen* succ = Win();
    ASSERT_TRUE(succ);
    TapPart(succ, "Content/Card/BtnVideo");
    Seconds(3);
    EXPECT_EQ(SuccScreen::Instance.Get(), succ);
    EXPECT_EQ(user().HintNum.Value(), hints);
    EXPECT_EQ(game->CurrentLevel(), 1);
    // No new play has begun here, so the current count is still the one the video's answer
    // recorded.
    EXPECT_EQ(ads->LastRewardVideoLevel, user().CurrentPlayCount) << "set whatever the video's outcome";
}

TEST_F(ResultScreensTest, TheCoinFlightNeverStartsOnItsOwnAndItsEndGoesToTheNextLevel) {
    StartGame();
    SuccScreen* succ = Win();
    ASSERT_TRUE(succ);
    // Idle time alone must change nothing: the flight needs its trigger.
    Seconds(4);
    EXPECT_EQ(SuccScreen::Instance.Get(), succ);
    EXPECT_FALSE(Active(succ, "Content/Coins"));
    EXPECT_FALSE(Active(succ, "TouchMask"));
    EXPECT_EQ(game->CurrentLevel(), 1);

    // The trigger is set directly on the animator, without the button, which shows that the end of
    // the animation by itself leads to the next level.
    succ->GetComponent<eng::Animator>()->SetTrigger("CoinFly");
    Frames(2);
    EXPECT_TRUE(Active(succ, "TouchMask")) << "input is blocked while the coins fly";
    EXPECT_TRUE(Active(succ, "Content/Coins"));
    ASSERT_TRUE(StepUntilGaming(3));
    EXPECT_EQ(game->CurrentLevel(), 2);
}

// The opening animation takes about 0.5 s, so the countdown runs that much behind the time since
// opening. At 2.3 s it has run 1.8 s and 8.2 s remain, shown rounded up as 9; at 2.7 s it has run
// 2.2 s, 7.8 s remain and the text is 8. The restart falls between 10.3 s and 10.7 s.
TEST_F(ResultScreensTest, TheCountdownShowsNoThanksAfterTwoSecondsAndRestartsTheLevelAtTen) {
    StartGame();
    ::Level* failed = LevelObject();
    FailScreen* fail = Lose();
    ASSERT_TRUE(fail);
    EXPECT_FALSE(Active(fail, "Card/BtnNoThanks"));
    Seconds(2.3f);
    EXPECT_FALSE(Active(fail, "Card/BtnNoThanks")) << "the countdown starts when the opening animation ends";
    EXPECT_EQ(TextOf(fail, "Card/Timer/CountdownText"), "9");
    Seconds(0.4f);
    EXPECT_TRUE(Active(fail, "Card/BtnNoThanks"));
    EXPECT_EQ(TextOf(fail, "Card/Timer/CountdownText"), "8");

    Seconds(7.6f);
    EXPECT_EQ(FailScreen::Instance.Get(), fail) << "10.3 s after opening, 9.8 s into the countdown";
    EXPECT_EQ(LevelObject(), failed);
    Seconds(0.4f);
    EXPECT_FALSE(FailScreen::Instance.Get());
    // The old pointer is only compared and must not be followed, since the restart has replaced
    // the level.
    EXPECT_NE(LevelObject(), failed) << "the level starts again";
    EXPECT_EQ(game->GameState, GameState::Gaming);
}

TEST_F(ResultScreensTest, ARevivePaidWithAVideoGoesOnWithTheSameLevelObject) {
    ReadyAds(AdPlacement::SkipReward);
    StartGame();
    ::Level* failed = LevelObject();
    FailScreen* fail = Lose();
    ASSERT_TRUE(fail);
    int plays = user().CurrentPlayCount;
    TapPart(fail, "Card/BtnRevive");
    // Logged at the tap, before the video has answered; the life_video event below needs a
    // finished video.
    EXPECT_EQ(ProgressionEvents(Id("Fail:Continue_get:video:", 1)), 1);
    ASSERT_TRUE(StepUntil([] { return !FailScreen::Instance.Get(); }));
    EXPECT_EQ(LevelObject(), failed);
    // A revive counts as another play although the level object stays the same.
    EXPECT_EQ(user().CurrentPlayCount, plays + 1);
    EXPECT_EQ(game->GameState, GameState::Gaming);
    EXPECT_EQ(ProgressionEvents(Id("Fail:ContinueGet_page:life_video:", 1)), 1);
    EXPECT_EQ(Events("resource", "Source:life:Continue:videoAd"), 1);
}

TEST_F(ResultScreensTest, AReviveVideoLongerThanTheCountdownStillRevivesOnce) {
    // 14 s is longer than the ten-second countdown, so the countdown would run out under the video
    // if it were not held.
    ScriptAds({{"default", {{"duration", 14}}}});
    ReadyAds(AdPlacement::SkipReward);
    StartGame();
    ::Level* failed = LevelObject();
    FailScreen* fail = Lose();
    ASSERT_TRUE(fail);
    Seconds(1);
    int plays = user().CurrentPlayCount;
    TapPart(fail, "Card/BtnRevive");
    // The limit of 20 s leaves room for the 14 s video.
    ASSERT_TRUE(StepUntil([] { return !FailScreen::Instance.Get(); }, 20));
    EXPECT_EQ(LevelObject(), failed) << "the countdown did not restart the level under the video";
    // Exactly one more play: a second revive or a restart on top of it would raise the count
    // further.
    EXPECT_EQ(user().CurrentPlayCount, plays + 1);
}

TEST_F(ResultScreensTest, AReviveVideoNotWatchedToTheEndRestartsTheLevel) {
    ScriptAds({{"default", {{"viewer", "close"}}}});
    Ads* ads = ReadyAds(AdPlacement::SkipReward);
    StartGame();
    ::Level* failed = LevelObject();
    FailScreen* fail = Lose();
    ASSERT_TRUE(fail);
    TapPart(fail, "Card/BtnRevive");
    ASSERT_TRUE(StepUntil([] { return !FailScreen::Instance.Get(); }));
    EXPECT_NE(LevelObject(), failed);
    EXPECT_EQ(game->CurrentLevel(), 1);
    EXPECT_EQ(ProgressionEvents(Id("Fail:ContinueGet_page:life_video:", 1)), 0);
    // With a count of n when the video answered, the restart makes it n + 1, so the recorded value
    // is one behind.
    EXPECT_EQ(ads->LastRewardVideoLevel, user().CurrentPlayCount - 1) << "set before the restart counted a play";
}

TEST_F(ResultScreensTest, NoThanksIsIgnoredInTheFirstSecondAndThenRestartsAtOnce) {
    StartGame();
    ::Level* failed = LevelObject();
    FailScreen* fail = Lose();
    ASSERT_TRUE(fail);
    Seconds(0.5f);
    // Called directly because the button is still hidden this early and TapPart would fail on it.
    // The call has to be dropped without an event.
    fail->OnClickNoThanks();
    Frames(1);
    EXPECT_EQ(FailScreen::Instance.Get(), fail);
    EXPECT_EQ(ProgressionEvents(Id("Fail:Continue_get:no:", 1)), 0);

    // Now 3 s after opening, the button is shown and can be tapped like any other.
    Seconds(2.5f);
    TapPart(fail, "Card/BtnNoThanks");
    EXPECT_EQ(ProgressionEvents(Id("Fail:Continue_get:no:", 1)), 1);
    EXPECT_NE(LevelObject(), failed) << "no interstitial is due: the level restarts at once";
    Frames(1);
    EXPECT_FALSE(FailScreen::Instance.Get());
    // This runs past the point where the old countdown would have ended, so a countdown left
    // running would show up here.
    Seconds(9);
    EXPECT_EQ(game->GameState, GameState::Gaming);
    EXPECT_EQ(log.Count("Play ads"), 0);
}

TEST_F(ResultScreensTest, NoThanksWithAnInterstitialDueRestartsAfterItsAnswerAndRecordsTheLevelNumber) {
    // The count rule: one interstitial per 100 plays, the first at once.
    UseAnalyticsSettings({{"in_ruler", 1}, {"in_played", 100}, {"in_startlv", 0}});
    Ads* ads = MakeAds();
    ASSERT_TRUE(StepUntil([&] { return ads->PendingTaskCount() == 0 && Ads::Instance; }));
    Seconds(1);
    // Starting at level 50 with a play count of 1 makes the two numbers differ, so the end of the
    // test can tell which one was recorded.
    Stored("LevelPlaying", 50);
    StartGame();
    ASSERT_EQ(game->CurrentLevel(), 50);
    ::Level* failed = LevelObject();
    FailScreen* fail = Lose();
    ASSERT_TRUE(fail);
    ASSERT_TRUE(ads->CanPlayInterstitial(user().CurrentPlayCount));
    // Past the first second, in which the click is ignored, but before the button appears; hence
    // the direct call below.
    Seconds(1.2f);

    fail->OnClickNoThanks();
    EXPECT_TRUE(log.Contains("Play ads"));
    Frames(2);
    EXPECT_EQ(LevelObject(), failed) << "the restart waits for the interstitial";
    ASSERT_TRUE(StepUntil([&] { return LevelObject() != failed; }));
    EXPECT_EQ(game->CurrentLevel(), 50);
    EXPECT_EQ(ProgressionEvents(Id("Fail:ReplayPage2:replay:", 50)), 1);
    // The recorded level is the level number (50), not the play count (1).
    EXPECT_FALSE(ads->CanPlayInterstitial(149));
    // 150 - 50 = 100 plays, so the next one is due, while 149 - 50 = 99 is one short. Had the play
    // count 1 been recorded, 149 would already be enough.
    EXPECT_TRUE(ads->CanPlayInterstitial(150));
}

} // namespace
} // namespace screens_test

namespace screens_test {
namespace {

// Adds nothing to its base; it gives the reward tests a suite name of their own.
class FirstPassRewardTest : public ResultScreensTest {};

TEST_F(FirstPassRewardTest, AFirstPassEarnsTenCoinsThatFlyBeforeTheNextLevelAReplayEarnsNone) {
    StartGame();
    SuccScreen* succ = Win();
    ASSERT_TRUE(succ);
    // The coins are credited before the flight begins, so the flight is display only and must not
    // add them again.
    EXPECT_EQ(user().Coins.Value(), 10) << "stored at the win";
    EXPECT_TRUE(Active(succ, "Content/Card/BtnNext/CoinReward"));
    EXPECT_EQ(TextOf(succ, "Content/Card/BtnNext/CoinReward/Text"), "+10");
    TapPart(succ, "Content/Card/BtnNext");
    Frames(2);
    EXPECT_TRUE(Active(succ, "Content/Coins")) << "the coins fly first";
    EXPECT_EQ(game->CurrentLevel(), 1);
    ASSERT_TRUE(StepUntilGaming(3));
    EXPECT_EQ(game->CurrentLevel(), 2);

    game->Play(1);  // level 1 again: passed before
    Frames(2);
    succ = Win();
    ASSERT_TRUE(succ);
    EXPECT_EQ(user().Coins.Value(), 10);
    EXPECT_FALSE(Active(succ, "Content/Card/BtnNext/CoinReward"));
    TapPart(succ, "Content/Card/BtnNext");
    // Checked without a frame in between: with no coins to fly, the tap itself moves on to level
    // 2.
    EXPECT_EQ(game->CurrentLevel(), 2) << "nothing to fly: on at once";
}

TEST_F(FirstPassRewardTest, EveryFifthFirstPassOffersALockedSkinOnTheWayOn) {
    StartGame();
    // MakeScreens does not set this template, so a test that expects the popup has to supply it
    // before the way on is tapped.
    ui->SkinRewardPrefab = eng::Resources::LoadPrefab("prefabs/screens/SkinReward");
    // With 4 levels passed, winning level 5 is a first pass and the fifth one.
    user().LevelPassedMax.SetValue(4);
    game->Play(5);
    Frames(2);
    SuccScreen* succ = Win();
    ASSERT_TRUE(succ);
    TapPart(succ, "Content/Card/BtnNext");
    ASSERT_TRUE(StepUntil([] { return SkinReward::Instance.Get() != nullptr; }, 3));
    int offered = user().SkinRewardToPlayed.Value();
    EXPECT_GT(offered, 1) << "a locked skin, never the starter";
    EXPECT_EQ(game->CurrentLevel(), 5) << "the popup comes before the next level";
    // Declining also continues the game: level 6 starts and the offer is cleared to -1.
    SkinReward::Instance.Get()->OnClickCancel();
    Frames(1);
    EXPECT_EQ(game->CurrentLevel(), 6);
    EXPECT_EQ(user().SkinRewardToPlayed.Value(), -1);

    // The sixth first pass offers nothing.
    succ = Win();
    ASSERT_TRUE(succ);
    TapPart(succ, "Content/Card/BtnNext");
    ASSERT_TRUE(StepUntilGaming(3));
    EXPECT_EQ(game->CurrentLevel(), 7);
    EXPECT_FALSE(SkinReward::Instance.Get());
}

} // namespace
} // namespace screens_test
