/*
 * Keeps the skip button's visibility in step with the game and turns a rewarded video into a
 * skipped level. Update polls at intervals and leaves the decision to UpdateSkipButton, while a
 * press stamps the time, hides the button and asks for the video. The press and the polling meet
 * only in that time stamp, which holds the polling back for a while.
 */
#include "game/assist/SkipButton.h"

#include "engine/core/Time.h"
#include "game/ads/Ads.h"
#include "game/analytics/StatsWrapper.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/User.h"

namespace {

constexpr float kHiddenAfterPress = 2.0f;
constexpr float kCheckInterval = 0.5f;

} // namespace

void SkipButton::Describe(eng::TypeBuilder<SkipButton>& t) {
    t.Base<eng::Behaviour>()
        .Field("Button", &SkipButton::Button)
        .Field("EnableSkip", &SkipButton::EnableSkip)
        .Field("StartShowLevel", &SkipButton::StartShowLevel)
        .Method("OnClickSkip", &SkipButton::OnClickSkip)
        .Method("Hide", &SkipButton::Hide)
        .Method("UpdateSkipButton", &SkipButton::UpdateSkipButton);
}

// The time is stamped before hiding, or the next Update could show the button again at once.
void SkipButton::OnClickSkip() {
    m_lastClickSkipTime = eng::Time::time();
    Hide();
    Ads* ads = Ads::Instance.Get();
    if (!ads) return;
    // Unlike the in-game screen's skip, a video without a reward leaves LastRewardVideoLevel
    // as it was.
    ads->ShowRewardedVideo(
        [](bool isReqSucc, bool isRewarded, Advertiser) {
            // The callback captures nothing and looks up its singletons afresh, so it still works
            // if this component or the level screen went away during the video.
            if (!isReqSucc || !isRewarded) return;
            if (Ads* a = Ads::Instance.Get()) a->LastRewardVideoLevel = GGame::Game::User()->CurrentPlayCount;
            GamePlay* game = GamePlay::Instance.Get();
            StatsWrapper::PE_SkipClick(game ? game->CurrentLevel() : 0);
            if (game) game->NextLevel();
        },
        AdPlacement::SkipReward);
}

void SkipButton::Hide() {
    if (eng::GameObject* b = Button.Get()) b->SetActive(false);
}

void SkipButton::UpdateSkipButton() {
    if (!EnableSkip) return;
    GamePlay* game = GamePlay::Instance.Get();
    bool wanted = game && game->CurrentLevel() >= StartShowLevel && StatsWrapper::ShowAd();
    if (wanted) {
        Ads* ads = Ads::Instance.Get();
        wanted = ads && ads->IsRewardedVideoReady(AdPlacement::SkipReward);
    }
    eng::GameObject* b = Button.Get();
    if (b && b->activeSelf() != wanted) b->SetActive(wanted);
}

void SkipButton::Update() {
    GamePlay* game = GamePlay::Instance.Get();
    if (!game || !game->IsGameState()) return;
    float now = eng::Time::time();
    // Both stamps start at 0, so no check runs until the clock passes 2 s. After a press at 10.0
    // the first check comes in the first frame later than 12.0.
    if (now - m_lastClickSkipTime <= kHiddenAfterPress || now - m_lastCheckVideoTime <= kCheckInterval) return;
    UpdateSkipButton();
    m_lastCheckVideoTime = now;
}
