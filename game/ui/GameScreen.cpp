/*
 * Drives the buttons and labels shown during a level and passes presses on to GamePlay, Ads and
 * UIManager. Those singletons are looked up at each use and may be absent, in which case the
 * action is left out. The skip button follows the ad state: it is set when a level starts and
 * polled from Update after that. The skin icon follows a listener that lives only between OnEnable
 * and OnDisable.
 */
#include "game/ui/GameScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/Ads.h"
#include "game/analytics/StatsWrapper.h"
#include "game/assist/HintButton.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/UiText.h"
#include "game/core/User.h"
#include "game/skins/SkinManager.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kSkipCheckInterval = 1.0f;

// Gives 0 when there is no GamePlay, so statistics can still be sent.
int CurrentLevel() {
    GamePlay* game = GamePlay::Instance.Get();
    return game ? game->CurrentLevel() : 0;
}

bool SkipVideoReady() {
    Ads* ads = Ads::Instance.Get();
    return ads && ads->IsRewardedVideoReady(AdPlacement::SkipReward);
}

} // namespace

void GameScreen::Describe(eng::TypeBuilder<GameScreen>& t) {
    t.Base<UIScreen>()
        .Field("LevelText", &GameScreen::LevelText)
        .Field("HintButton", &GameScreen::HintButton)
        .Field("BtnReset", &GameScreen::BtnReset)
        .Field("BtnSkip", &GameScreen::BtnSkip)
        .Field("SkinIcon", &GameScreen::SkinIcon)
        .Method("OnClickSkip", &GameScreen::OnClickSkip)
        .Method("OnClickReset", &GameScreen::OnClickReset)
        .Method("OnClickBack", &GameScreen::OnClickBack)
        .Method("OnClickSetting", &GameScreen::OnClickSetting)
        .Method("OnClickSkin", &GameScreen::OnClickSkin);
}

void GameScreen::Awake() { SetLevel(1); }

void GameScreen::OnEnable() {
    ShowCurrentSkin();
    // The direct call above picks up a skin changed while the screen was disabled and had no
    // listener. The id is kept because OnDisable needs it to remove this listener, whose lambda
    // holds this screen's pointer.
    m_skinListener = GGame::Game::SkinManager()->CurrentSkinId.AddListener([this](int) { ShowCurrentSkin(); });
}

void GameScreen::OnDisable() { GGame::Game::SkinManager()->CurrentSkinId.RemoveListener(m_skinListener); }

void GameScreen::ShowCurrentSkin() {
    eng::Image* icon = SkinIcon.Get();
    const CarSkinInfo* skin = GGame::Game::SkinManager()->GetCurrSkinInfo();
    // A skin without a picture keeps the one shown.
    if (auto picture = icon && skin ? skin->GetIconprite() : nullptr) icon->SetSprite(picture);
}

void GameScreen::SetLevel(int lv) {
    if (eng::Text* text = LevelText.Get()) text->SetText(UiText::Format("UI/LevelBadge", "LEVEL {0}", lv));
}

void GameScreen::OnGameStart() {
    if (::HintButton* hint = HintButton.Get()) {
        hint->Show();
        hint->OnGameStart();
    }
    if (eng::GameObject* skip = BtnSkip.Get()) skip->SetActive(SkipVideoReady());
}

void GameScreen::Update() { ShowSkipWhenReady(); }

void GameScreen::ShowSkipWhenReady() {
    float now = eng::Time::time();
    // Asks the ads at most about once a second instead of every frame, so the button can lag
    // behind the real state by that long.
    if (now - m_lastCheckSkipAdsTime <= kSkipCheckInterval) return;
    m_lastCheckSkipAdsTime = now;
    eng::GameObject* skip = BtnSkip.Get();
    if (!skip) return;
    bool ready = SkipVideoReady();
    // Touches the object only on a change, not at each check.
    if (skip->activeSelf() != ready) skip->SetActive(ready);
}

void GameScreen::OnClickSkip() {
    Ads* ads = Ads::Instance.Get();
    if (!ads) return;
    ads->ShowRewardedVideo(
        [](bool isReqSucc, bool isRewarded, Advertiser) {
            // The play count is recorded before the result is looked at, so a failed or unrewarded
            // video counts too. The lambda captures nothing and finds Ads and GamePlay again, so
            // it does not depend on this screen still existing.
            if (Ads* a = Ads::Instance.Get()) a->LastRewardVideoLevel = GGame::Game::User()->CurrentPlayCount;
            if (!isReqSucc || !isRewarded) return;
            // Reported before NextLevel, while GamePlay still stands on the level being skipped.
            StatsWrapper::PE_SkipClick(CurrentLevel());
            if (GamePlay* game = GamePlay::Instance.Get()) game->NextLevel();
        },
        AdPlacement::SkipReward);
}

void GameScreen::OnClickReset() {
    eng::Log::Info("reset game");
    // Read once before the restart, so both statistics carry the same level number.
    int level = CurrentLevel();
    StatsWrapper::PE_ResetClick(level);
    StatsWrapper::PE_CompleteReplaypageTimes(level);
    if (GamePlay* game = GamePlay::Instance.Get()) {
        ++game->ResetCount;
        game->Restart();
    }
    if (eng::Animator* anim = BtnReset.Get()) anim->Play("Click", 0, 0);
}

void GameScreen::OnClickBack() {
    if (GamePlay* game = GamePlay::Instance.Get()) game->EnterHallState();
}

bool GameScreen::OnBack() {
    GamePlay* game = GamePlay::Instance.Get();
    if (game && game->GameState == GameState::Gaming) OnClickBack();
    return true;
}

void GameScreen::OnClickSetting() {
    if (UIManager* ui = UIManager::Instance.Get()) ui->ShowSettingScreen(nullptr);
}

void GameScreen::OnClickSkin() {
    StatsWrapper::DE_Shop();
    if (UIManager* ui = UIManager::Instance.Get()) ui->ShowShop();
}
