/*
 * Drives the back key from the phone bridge to the screens and checks that one press takes one
 * step. A press is raised on the bridge, handed over in a later frame and then acted on by what is
 * uppermost: a full-screen ad, a popup, the success screen, the play screen or the level list. The
 * tests read the outcome from the game state, the screens' live instances and the application's
 * quit request. Frames must run between a press and its checks.
 */
#include "engine/services/AdPresenter.h"
#include "engine/services/Application.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/PhoneBridge.h"
#include "engine/services/PhoneBridgeStandIn.h"
#include "game/assist/HintScreen.h"
#include "game/audio/SettingScreen.h"
#include "game/ui/BackKey.h"
#include "game/ui/GameScreen.h"
#include "game/ui/QuitScreen.h"
#include "tests/game/ui/ScreensWorld.h"

namespace screens_test {
namespace {

// The phone's back key, pressed through the phone bridge as the platform (or Esc on the desktop)
// presses it, reaching the screens through the BackKey listener on the screen manager's object.
class BackKeyTest : public ScreensWorld {
protected:
    void SetUp() override {
        // The quit request is static, so one left by an earlier test would break the checks that
        // none was made; it is cleared again on the way out for the same reason.
        eng::Application::ClearQuitRequest();
        MakeScreens();
        ui->gameObject()->AddComponent<BackKey>();
        auto* hud = eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/screens/GameScreen"), ui->transform());
        // As first sibling the play screen is drawn beneath the canvas's other children, so
        // screens opened later cover it.
        hud->transform()->SetAsFirstSibling();
        ui->GameScreen = hud->GetComponent<::GameScreen>();
        ui->HintScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/HintScreen");
        ui->SettingScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/SettingScreen");
        ui->QuitScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/QuitScreen");
        game = Make("GamePlay")->AddComponent<GamePlay>();
        game->LevelDatas = table;
        game->WrongTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/WrongTip");
        game->RightTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/RightTip");
        Frames(3);
    }
    void TearDown() override { eng::Application::ClearQuitRequest(); }

    // One press; the bridge hands it over at the next frame's drain.
    void Back() {
        eng::PhoneBridge::Current().RaiseBackKey();
        Frames(2);
    }
    bool HomeShown() { return home->gameObject()->activeInHierarchy(); }
    // The reference is tested first, since the play screen may not exist.
    bool HudShown() { return ui->GameScreen && ui->GameScreen->gameObject()->activeInHierarchy(); }
};

TEST_F(BackKeyTest, OnThePlayScreenItGoesHomeAndOnTheLevelListItAsksWhetherToQuit) {
    ASSERT_EQ(game->GameState, GameState::Gaming);
    ASSERT_TRUE(HudShown());
    auto* bridge = dynamic_cast<eng::PhoneBridgeStandIn*>(&eng::PhoneBridge::Current());
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->BackListeners(), std::vector<std::string>{"UICanvas"});

    Back();
    EXPECT_EQ(game->GameState, GameState::Hall);
    EXPECT_TRUE(HomeShown());
    // The same press must not go on to the level list, which would then open the quit question
    // straight away.
    EXPECT_FALSE(QuitScreen::Instance.Get()) << "one press, one step";

    Back();
    ASSERT_TRUE(QuitScreen::Instance.Get());
    EXPECT_TRUE(HomeShown());
    Back();
    EXPECT_FALSE(QuitScreen::Instance.Get()) << "back again is no";
    EXPECT_TRUE(HomeShown());
    EXPECT_FALSE(eng::Application::QuitRequested());

    Back();
    ASSERT_TRUE(QuitScreen::Instance.Get());
    TapPart(QuitScreen::Instance.Get(), "Card/BtnNo");
    Frames(1);
    EXPECT_FALSE(QuitScreen::Instance.Get());
    EXPECT_FALSE(eng::Application::QuitRequested());
    Back();
    // Only the yes button may raise the quit request; the two refusals before it, by key and by
    // the no button, left it unset.
    TapPart(QuitScreen::Instance.Get(), "Card/BtnYes");
    EXPECT_TRUE(eng::Application::QuitRequested()) << "on the desktop, yes ends the game";
    EXPECT_EQ(user().LevelPlaying.Value(), 1) << "nothing stored is lost";
}

TEST_F(BackKeyTest, ThePopupOnTopClosesFirstAndThePlayScreenStays) {
    // The hint opens first and the settings second, so the presses have to close them in the
    // reverse order.
    HintScreen* hint = ui->ShowHintScreen();
    ASSERT_TRUE(hint);
    SettingScreen* settings = ui->ShowSettingScreen();
    ASSERT_TRUE(settings);
    Frames(2);

    Back();
    EXPECT_FALSE(SettingScreen::Instance.Get()) << "the settings screen lies on top";
    EXPECT_TRUE(HintScreen::LiveCount() > 0);
    Back();
    EXPECT_EQ(HintScreen::LiveCount(), 0);
    EXPECT_EQ(game->GameState, GameState::Gaming);
    EXPECT_TRUE(HudShown());
}

TEST_F(BackKeyTest, OnTheSuccessScreenItGoesToTheLevelListKeepingTheWin) {
    SuccScreen* succ = Win();
    ASSERT_TRUE(succ);
    Back();
    EXPECT_FALSE(SuccScreen::Instance.Get());
    EXPECT_EQ(game->GameState, GameState::Hall);
    EXPECT_TRUE(HomeShown());
    EXPECT_EQ(user().LevelPassedMax.Value(), 1);
    // The win was on level 1, so the best passed is 1 and the next to play is 2; leaving by the
    // back key must lose neither.
    EXPECT_EQ(game->NextToPlay(), 2);
}

// A full-screen ad takes the key itself, as a phone gives it to the ad's own screen: nothing
// happens until its close button can be used (an interstitial's at the end of its countdown, a
// rewarded video's after a second), then the key does what the button does.
TEST_F(BackKeyTest, AFullScreenAdTakesTheKeyAndClosesOnlyOnceItsCloseButtonShows) {
    // A cast to a reference throws std::bad_cast if another presenter is installed, so the test
    // cannot go on with the wrong one.
    auto& presenter = dynamic_cast<eng::HeadlessAdPresenter&>(eng::AdPresenter::Current());
    int closed = 0;
    bool watched = false;
    auto onClosed = [&](bool toEnd, bool) {
        ++closed;
        watched = toEnd;
    };

    presenter.ShowFullScreen(eng::AdNetwork::First, eng::AdKind::Interstitial, 2.0f, onClosed);
    // The press comes about 1.5 s into a 2 s countdown and must do nothing; 0.6 s more passes the
    // 2 s mark, and the ad closes by itself.
    Seconds(1.5f);
    Back();
    EXPECT_EQ(closed, 0) << "an interstitial's countdown is not cut short";
    EXPECT_EQ(presenter.FullScreenCount(), 1);
    EXPECT_EQ(game->GameState, GameState::Gaming) << "the game below does not see the key";
    Seconds(0.6f);
    EXPECT_EQ(closed, 1);

    presenter.ShowFullScreen(eng::AdNetwork::First, eng::AdKind::Rewarded, 3.0f, onClosed);
    // At about 0.5 s the close button is not there yet, so the press is swallowed. After 0.6 s
    // more it is past one second, and the next press closes the video well before its 3 s end,
    // which is why the callback reports it as not watched.
    Seconds(0.5f);
    Back();
    EXPECT_EQ(closed, 1) << "no close button yet";
    Seconds(0.6f);
    Back();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(watched) << "closed before its end: no reward";
    EXPECT_EQ(presenter.FullScreenCount(), 0);
    EXPECT_EQ(game->GameState, GameState::Gaming);
    // About 1.1 s plus 2.5 s runs past the video's 3 s length, so an end timer left running after
    // the early close would show up as a third callback.
    Seconds(2.5f);
    EXPECT_EQ(closed, 2) << "the viewer's own close does not come again";

    Back();
    EXPECT_EQ(game->GameState, GameState::Hall) << "with the ad gone the key reaches the game";
}

} // namespace
} // namespace screens_test
