/*
 * Tests a control that shows or hides its skip button according to the play state, the level, the
 * ad switch and the readiness of a video. A test first brings up a game with its ads, then adds
 * the control and waits about half a second for it to update the button. A press hides the button
 * for a while, and only a finished video moves the game on to the next level. A control that is
 * switched off, or outside the play state, leaves the button as it was.
 */
#include "engine/core/Time.h"
#include "game/assist/SkipButton.h"
#include "tests/game/assist/AssistWorld.h"

namespace assist_test {
namespace {

// A skip control as a screen asset carries one: the component on its own object, switched
// on, and the button it shows beside it.
class SkipButtonTest : public AssistWorld {
protected:
    // The starting state of the button is a parameter so that a test can begin with the opposite
    // of what it expects, and a control that did nothing would fail.
    SkipButton* MakeSkip(bool enable = true, bool shown = false) {
        eng::GameObject* holder = Make("SkipControl");
        eng::GameObject* btn = Make("BtnSkip", holder->transform());
        btn->SetActive(shown);
        auto* skip = holder->AddComponent<SkipButton>();
        skip->Button = btn;
        skip->EnableSkip = enable;
        return skip;
    }
    // A game at `level` with the first 2 s behind it and the ad layer's loads done.
    Ads* GameAt(int level) {
        Store(2, {}, {}, level);
        Ads* ads = MakeAds();
        StartGame();
        Seconds(4);
        return ads;
    }
    Ads* ReadyGame(int level) {
        Ads* ads = GameAt(level);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void and this one
        // returns the ad layer.
        EXPECT_TRUE(ads->IsRewardedVideoReady(AdPlacement::SkipReward));
        return ads;
    }
    bool Shown(SkipButton* s) { return s->Button->activeSelf(); }
    int Skips(int level) { return ProgressionEvents("Complete:skip_get:click:" + std::to_string(level)); }
};

TEST_F(SkipButtonTest, TheButtonShowsFromTheStartLevelOnWhileAVideoIsReady) {
    struct Row {
        int level;
        bool shown;
    };
    // Levels 2 and 3 stand on either side of the start level; 40 shows that there is no upper end
    // nearby.
    for (Row row : {Row{2, false}, Row{3, true}, Row{40, true}}) {
        Restart();
        StartAnalytics();
        ReadyGame(row.level);
        SkipButton* skip = MakeSkip(true, !row.shown);
        Seconds(0.55f);
        EXPECT_EQ(Shown(skip), row.shown) << "level " << row.level;
    }
}

TEST_F(SkipButtonTest, NoVideoOrAdsSwitchedOffKeepTheButtonHidden) {
    ScriptAds({{"networks", {{"first", {{"rewarded", {{"fill", 0}}}}}}}});
    // GameAt and not ReadyGame, which would report a failure as no video can become ready here.
    GameAt(5);
    SkipButton* skip = MakeSkip(true, true);
    Seconds(0.55f);
    EXPECT_FALSE(Shown(skip)) << "no video ready";

    Restart();
    // The remote values are set before analytics start, and the test waits for them to arrive
    // before the game reads the switch.
    UseRemote(nlohmann::json::object(), {{"show_ad", 0}});
    StartAnalytics();
    ASSERT_TRUE(StepUntil([] { return eng::AnalyticsService::Current().IsRemoteConfigsReady(); }));
    // Drops the script without fill, so a video is ready again and only the switch can be what
    // hides the button.
    ScriptAds(nlohmann::json::object());
    ReadyGame(5);
    skip = MakeSkip(true, true);
    Seconds(0.55f);
    EXPECT_FALSE(Shown(skip)) << "ads switched off";
}

TEST_F(SkipButtonTest, ARewardedSkipPlaysTheNextLevel) {
    Ads* ads = ReadyGame(3);
    SkipButton* skip = MakeSkip();
    Seconds(0.55f);
    ASSERT_TRUE(Shown(skip));

    skip->OnClickSkip();
    EXPECT_FALSE(Shown(skip));
    // The level changes only after the video has finished, so the test steps until it does instead
    // of checking straight after the press.
    ASSERT_TRUE(StepUntil([&] { return game->CurrentLevel() == 4; }));
    EXPECT_EQ(Skips(3), 1);
    // The next level's start raises the play count by one, hence the count minus 1 for the level
    // where the video was seen.
    EXPECT_EQ(ads->LastRewardVideoLevel, user().CurrentPlayCount - 1) << "set before the next level's start counted";
}

TEST_F(SkipButtonTest, AfterAPressTheButtonStaysHiddenForTwoSecondsAndAnUnfinishedVideoSkipsNothing) {
    ScriptAds({{"networks", {{"first", {{"rewarded", {{"viewer", "close"}}}}}}}});
    Ads* ads = ReadyGame(3);
    ads->LastRewardVideoLevel = -7;
    SkipButton* skip = MakeSkip();
    Seconds(0.55f);
    ASSERT_TRUE(Shown(skip));

    skip->OnClickSkip();
    // 1.9 s is just short of the 2 s hold. The next wait brings the total to 2.7 s, which leaves
    // 0.7 s for the control to bring the button back.
    Seconds(1.9f);
    EXPECT_FALSE(Shown(skip)) << "hidden although the video was closed long ago";
    Seconds(0.8f);
    EXPECT_TRUE(Shown(skip)) << "back once 2 s have passed and a video is ready again";
    EXPECT_EQ(game->CurrentLevel(), 3);
    EXPECT_EQ(Skips(3), 0);
    EXPECT_EQ(ads->LastRewardVideoLevel, -7) << "without a reward this control leaves it alone";
}

TEST_F(SkipButtonTest, OutsideThePlayStateOrSwitchedOffTheButtonIsLeftAsItIs) {
    ReadyGame(5);
    SkipButton* skip = MakeSkip(true, false);
    game->EnterHallState();
    Seconds(1);
    EXPECT_FALSE(Shown(skip)) << "hall";
    // Sets the state directly, without the result layout, so that the state alone decides whether
    // the control acts.
    game->GameState = GameState::Result;
    Seconds(1);
    EXPECT_FALSE(Shown(skip)) << "result";
    game->GameState = GameState::Gaming;
    Seconds(0.55f);
    EXPECT_TRUE(Shown(skip)) << "play";

    SkipButton* off = MakeSkip(false, false);
    Seconds(1);
    EXPECT_FALSE(Shown(off));
    game->Play(1);
    // Level 1 is below the start level, where a working control would hide the button; that it
    // stays shown proves this one does nothing.
    SkipButton* offShown = MakeSkip(false, true);
    Seconds(1);
    EXPECT_TRUE(Shown(offShown)) << "shown at level 1, yet a switched-off control does not touch it";
}

} // namespace
} // namespace assist_test
