/*
 * Settles what follows a lost level: the video button, the no-thanks button and the countdown all
 * lead to either EnterGameState or RestartLevel. Once a choice goes ahead, its handler stops the
 * countdown so that a second outcome cannot follow. Ad answers arrive in callbacks that look the
 * game and ad objects up again and do not capture the screen, so they do not depend on it still
 * existing.
 */
#include "game/ui/FailScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/Ads.h"
#include "game/analytics/StatsWrapper.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/User.h"

namespace {

// Counted from Start, not from the beginning of the countdown; it also holds for the back key,
// which goes through the same handler.
constexpr float kNoThanksIgnoredSeconds = 1.0f;
constexpr float kNoThanksShownAfter = 2.0f;
// Must equal the name given to the routine in Describe, because it is stopped by that name.
constexpr const char* kCountDown = "CountDown";

// Without a running game, the level comes from the user's own record.
int CurrentLevel() {
    GamePlay* game = GamePlay::Instance.Get();
    return game ? game->CurrentLevel() : GGame::Game::User()->LevelPlaying.Value();
}

void RestartLevel() {
    if (GamePlay* game = GamePlay::Instance.Get()) {
        // The reset comes first, so that play is entered on the restarted level.
        game->ResetGame(false);
        game->EnterGameState();
    }
}

} // namespace

void FailScreen::Describe(eng::TypeBuilder<FailScreen>& t) {
    t.Base<UISingletonScreen<FailScreen>>()
        .Field("BtnNoThanks", &FailScreen::BtnNoThanks)
        .Field("CountdownText", &FailScreen::CountdownText)
        .Method("OnClickVideoRevive", &FailScreen::OnClickVideoRevive)
        .Method("OnClickNoThanks", &FailScreen::OnClickNoThanks)
        .Method("Restart", &FailScreen::Restart)
        .Method("CountDown", &FailScreen::CountDown);
}

void FailScreen::Start() { m_showTime = eng::Time::time(); }

void FailScreen::OnClickVideoRevive() {
    StatsWrapper::PE_VideoReviveClick(true, CurrentLevel());
    Ads* ads = Ads::Instance.Get();
    // Leaves before the countdown is stopped, so without an ad layer the screen still ends by
    // running out.
    if (!ads) {
        eng::Log::Error("FailScreen: no ad layer for the revive video");
        return;
    }
    // The game keeps running under a video; a countdown running out meanwhile would restart
    // the level and the reward would then revive the fresh one. Every answer to the request
    // ends this screen, so the countdown has nothing left to do.
    StopRoutine(kCountDown);
    ads->ShowRewardedVideo(
        [](bool isReqSucc, bool isRewarded, Advertiser) {
            if (Ads* a = Ads::Instance.Get()) a->LastRewardVideoLevel = GGame::Game::User()->CurrentPlayCount;
            // A revive needs both a served request and an earned reward; a video that fails or
            // earns nothing restarts the level. The play count above is recorded in either case.
            if (isReqSucc && isRewarded) {
                int level = CurrentLevel();
                StatsWrapper::PE_VideoRevive(level);
                StatsWrapper::RE_VideRevive();
                // There is no ResetGame here, which is what sets a revive apart from a restart.
                if (GamePlay* game = GamePlay::Instance.Get()) game->EnterGameState();
                return;
            }
            RestartLevel();
        },
        AdPlacement::SkipReward);
}

void FailScreen::OnClickNoThanks() {
    if (eng::Time::time() - m_showTime < kNoThanksIgnoredSeconds) return;
    StatsWrapper::PE_VideoReviveClick(false, CurrentLevel());
    StopRoutine(kCountDown);
    Restart(true);
}

// Returns true even while the button is hidden and the press does nothing.
bool FailScreen::OnBack() {
    eng::GameObject* noThanks = BtnNoThanks.Get();
    if (noThanks && noThanks->activeInHierarchy()) OnClickNoThanks();
    return true;
}

void FailScreen::Restart(bool needAds) {
    // Read before the ad and captured by value, so the ad is booked to the level that was lost.
    int level = CurrentLevel();
    if (GamePlay* game = GamePlay::Instance.Get()) game->SetScore(0);
    Ads* ads = Ads::Instance.Get();
    if (needAds && ads && ads->CanPlayInterstitial(GGame::Game::User()->CurrentPlayCount)) {
        eng::Log::Info("Play ads");
        // The level restarts whatever the answer; only the bookkeeping depends on the ad having
        // been served.
        ads->ShowInterstitial([level](bool isReqSucc, bool, Advertiser) {
            if (isReqSucc) {
                if (Ads* a = Ads::Instance.Get()) a->PlayedInterstitialAds(level);
                StatsWrapper::PE_FailPageInterstitialOnClickRestart(level);
            }
            RestartLevel();
        });
        return;
    }
    RestartLevel();
}

eng::Routine FailScreen::CountDown() {
    float start = eng::Time::time();
    float t = 0;
    while (true) {
        // The first pass runs with t = 0 and shows 10. Rounding up keeps 10 on screen at t = 0.4
        // and shows 1 at t = 9.5; the restart comes on the first frame past ten seconds.
        if (t > kCountDownSeconds) {
            RestartLevel();
            co_return;
        }
        if (t > kNoThanksShownAfter)
            if (eng::GameObject* noThanks = BtnNoThanks.Get(); noThanks && !noThanks->activeSelf()) noThanks->SetActive(true);
        if (eng::Text* text = CountdownText.Get()) text->SetText(std::to_string(static_cast<int>(std::ceil(kCountDownSeconds - t))));
        // Gives control back for one frame; t is then taken from the clock, so the length does not
        // depend on the frame rate.
        co_await eng::NextFrame();
        t = eng::Time::time() - start;
    }
}
