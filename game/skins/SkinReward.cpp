/*
 * Runs the skin popup from its opening animation to the start of the next level. Setup stores the
 * offered id, and a press on use requests a video whose callback starts either DoUseDelay, which
 * grants the skin, or DoUseFailDelay, which does not. Declining, failing and being granted each
 * reset SkinRewardToPlayed to -1 and then go through Close. The flags m_isRequesting, m_isClosed
 * and m_granted keep late presses and waiting routines from repeating or undoing a step.
 */
#include "game/skins/SkinReward.h"

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/ads/Ads.h"
#include "game/analytics/StatsWrapper.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/UiText.h"
#include "game/core/User.h"
#include "game/skins/SkinManager.h"

namespace {

constexpr float kPopFromScale = 0.3f;
constexpr float kPopSeconds = 0.4f;
constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 0.9f;

// Falls back to the stored level when no GamePlay exists.
int CurrentLevel() {
    GamePlay* game = GamePlay::Instance.Get();
    return game ? game->CurrentLevel() : GGame::Game::User()->LevelPlaying.Value();
}

} // namespace

void SkinReward::Describe(eng::TypeBuilder<SkinReward>& t) {
    t.Base<UISingletonScreen<SkinReward>>()
        .Field("LevelText", &SkinReward::LevelText)
        .Field("Icon", &SkinReward::Icon)
        .Field("BtnCancel", &SkinReward::BtnCancel)
        .Field("NetworkFail", &SkinReward::NetworkFail)
        .Field("Offer", &SkinReward::Offer)
        .Field("BtnUse", &SkinReward::BtnUse)
        .Field("Granted", &SkinReward::Granted)
        .Field("GrantedName", &SkinReward::GrantedName)
        .Field("GrantedShowSeconds", &SkinReward::GrantedShowSeconds)
        .Field("NextShowSuccScreen", &SkinReward::NextShowSuccScreen)
        .Method("Setup", &SkinReward::Setup)
        .Method("OnClickUse", &SkinReward::OnClickUse)
        .Method("OnClickCancel", &SkinReward::OnClickCancel)
        .Method("Close", &SkinReward::Close)
        .Method("DoUseDelay", &SkinReward::DoUseDelay)
        .Method("DoUseFailDelay", &SkinReward::DoUseFailDelay);
}

std::string SkinReward::PicturePath(int skinId) {
    // Widening to long long first keeps abs defined for the smallest int. The sign goes before the
    // padding, so -7 ends in "Skin-07" and 123 stays "123".
    std::string digits = std::to_string(std::abs(static_cast<long long>(skinId)));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return std::string("Skin/PeopleSkinUI/Skin") + (skinId < 0 ? "-" : "") + digits;
}

std::string SkinReward::VehicleName(int skinId) {
    return UiText::Format("Skins/Name" + std::to_string(skinId), "Vehicle {0}", skinId);
}

void SkinReward::Setup(int skinId) {
    // The grant later unlocks this id, so it is kept even when the picture cannot be loaded.
    m_skinId = skinId;
    // A missing picture is logged by the loader; the authored one stays rather than a blank.
    if (auto picture = eng::Resources::Load<eng::Sprite>(PicturePath(skinId)))
        if (eng::Image* icon = Icon.Get()) icon->SetSprite(picture);
}

void SkinReward::Start() {
    if (eng::Text* text = LevelText.Get()) text->SetText(UiText::Format("Skins/LevelPassed", "Level {0} passed!", CurrentLevel()));
    if (eng::GameObject* cancel = BtnCancel.Get()) cancel->SetActive(false);
    StartRoutine(ShowCancelLater());
    // Real time, like the grant: the popup must look alive even under a paused game.
    if (eng::Image* icon = Icon.Get()) {
        eng::Transform* picture = icon->transform();
        // The picture grows from 0.3 to full size in 0.4 s, overshooting slightly through OutBack,
        // then swings between 1 and 1.05, taking 0.9 s each way.
        picture->SetLocalScale({kPopFromScale, kPopFromScale, 1});
        // The completion callback runs later, when the picture may be gone, so it holds a Ref and
        // checks it.
        eng::Ref<eng::Transform> held = picture;
        eng::Tweens::Scale(picture, 1.0f, kPopSeconds)
            .SetEase(eng::Ease::OutBack)
            .SetUnscaled(true)
            .OnComplete([held] {
                if (eng::Transform* t = held.Get())
                    eng::Tweens::Scale(t, kPulseScale, kPulseSeconds)
                        .SetEase(eng::Ease::InOutSine)
                        .SetLoops(eng::Tween::Forever, eng::LoopType::Yoyo)
                        .SetUnscaled(true);
            });
    }
}

eng::Routine SkinReward::ShowCancelLater() {
    co_await eng::WaitSeconds(kCancelShownAfter);
    // This wait runs in game time and the grant in real time, so the grant can come first. Showing
    // the button then would bring it back over the granted view.
    if (m_granted) co_return;
    if (eng::GameObject* cancel = BtnCancel.Get()) cancel->SetActive(true);
}

void SkinReward::OnClickUse() {
    if (m_isRequesting || m_isClosed) return;
    // Never reset: every outcome of the request ends in closing the popup.
    m_isRequesting = true;
    StatsWrapper::PE_SkinRewardClick(true, CurrentLevel());
    Ads* ads = Ads::Instance.Get();
    if (!ads) {
        eng::Log::Error("SkinReward: no ad layer for the skin video");
        // Without ads the popup still leaves by the failure path, so the player is not stuck on
        // it.
        StartRoutine(DoUseFailDelay());
        return;
    }
    eng::Ref<SkinReward> self = this;
    ads->ShowRewardedVideo(
        [self](bool isReqSucc, bool isRewarded, Advertiser) {
            // Recorded for every outcome, paid or not, and before the popup check, so it is kept
            // even if the popup has been destroyed meanwhile.
            if (Ads* a = Ads::Instance.Get()) a->LastRewardVideoLevel = GGame::Game::User()->CurrentPlayCount;
            SkinReward* popup = self.Get();
            if (!popup) return;
            // Both flags must hold: a video that was shown but not watched to its reward counts as
            // a failure.
            popup->StartRoutine(isReqSucc && isRewarded ? popup->DoUseDelay() : popup->DoUseFailDelay());
        },
        AdPlacement::SkipReward);
}

void SkinReward::OnClickCancel() {
    if (m_isClosed) return;
    GGame::Game::User()->SkinRewardToPlayed.SetValue(-1);
    StatsWrapper::PE_SkinRewardClick(false, CurrentLevel());
    Close();
}

// Returns true even when it does nothing, so the press counts as handled here.
bool SkinReward::OnBack() {
    eng::GameObject* cancel = BtnCancel.Get();
    if (!m_isRequesting && cancel && cancel->activeInHierarchy()) OnClickCancel();
    return true;
}

void SkinReward::Close() {
    if (m_isClosed) return;
    // Set before the calls below, so a Close reached again from them returns at once.
    m_isClosed = true;
    eng::Destroy(gameObject());
    if (GamePlay* game = GamePlay::Instance.Get()) game->NextLevel();
}

eng::Routine SkinReward::DoUseDelay() {
    co_await eng::WaitRealSeconds(kUseDelay);
    User& user = *GGame::Game::User();
    SkinManager& skins = *GGame::Game::SkinManager();
    int level = CurrentLevel();
    {
        // The reward is one change of the profile: a kill keeps all of it or none.
        eng::SettingsTransaction reward;
        user.SkinRewardToPlayed.SetValue(-1);
        skins.UnlockSkin(m_skinId);
        skins.CurrentSkinId.SetValue(m_skinId);
        user.LastSkinRewardLevel.SetValue(level);
    }
    StatsWrapper::RE_VideoSkin();
    StatsWrapper::PE_SKinRewardGet(level);
    ShowGranted();
    co_await eng::WaitRealSeconds(GrantedShowSeconds);
    Close();
}

void SkinReward::ShowGranted() {
    // Tells ShowCancelLater, which may still be waiting, to leave the cancel button hidden.
    m_granted = true;
    for (const eng::Ref<eng::GameObject>* shown : {&Offer, &BtnUse, &BtnCancel, &NetworkFail})
        if (eng::GameObject* go = shown->Get()) go->SetActive(false);
    if (eng::GameObject* granted = Granted.Get()) granted->SetActive(true);
    if (eng::Text* name = GrantedName.Get()) name->SetText(VehicleName(m_skinId));
    eng::Log::Info("Skin granted: ", m_skinId, " (", VehicleName(m_skinId), ")");
}

eng::Routine SkinReward::DoUseFailDelay() {
    co_await eng::WaitRealSeconds(kUseFailDelay);
    // Only the pending offer is cleared; the skin stays locked.
    GGame::Game::User()->SkinRewardToPlayed.SetValue(-1);
    Close();
}
