/*
 * Runs the popup after a won level. Start fills in the texts and the coin reward, sets the vehicle
 * driving and greys the video button if no video is ready. The next button leads to GoOn, either
 * at once or, when coins were won, by way of the coin animation, whose end event calls CoinFlyEnd.
 * The video button earns a hint and goes to the next level by itself. m_flying is set for the
 * length of the animation and holds back the next button and the back key.
 */
#include "game/ui/SuccScreen.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Ads.h"
#include "game/audio/GameSounds.h"
#include "game/analytics/StatsWrapper.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/UiText.h"
#include "game/core/User.h"
#include "game/skins/SkinManager.h"
#include "game/skins/SkinRewardOffer.h"

namespace {

// Without a game flow the stored level number is used, so the statistics call still gets one.
int CurrentLevel() {
    GamePlay* game = GamePlay::Instance.Get();
    return game ? game->CurrentLevel() : GGame::Game::User()->LevelPlaying.Value();
}

bool HintVideoReady() {
    Ads* ads = Ads::Instance.Get();
    return ads && ads->IsRewardedVideoReady(AdPlacement::Hint);
}

void GoToNextLevel() {
    if (GamePlay* game = GamePlay::Instance.Get()) game->NextLevel();
}

} // namespace

void SuccScreen::Describe(eng::TypeBuilder<SuccScreen>& t) {
    t.Base<UISingletonScreen<SuccScreen>>()
        .Field("LevelText", &SuccScreen::LevelText)
        .Field("PassText", &SuccScreen::PassText)
        .Field("BtnHint", &SuccScreen::BtnHint)
        .Field("VideoIcon", &SuccScreen::VideoIcon)
        .Field("WaitVideo", &SuccScreen::WaitVideo)
        .Field("WaitColor", &SuccScreen::WaitColor)
        .Field("TouchMask", &SuccScreen::TouchMask)
        .Field("NoAdBubble", &SuccScreen::NoAdBubble)
        .Method("ClickNextLevel", &SuccScreen::ClickNextLevel)
        .Method("ClickVideo", &SuccScreen::ClickVideo)
        .Field("CoinReward", &SuccScreen::CoinReward)
        .Field("CoinRewardText", &SuccScreen::CoinRewardText)
        .Field("Anim", &SuccScreen::Anim)
        .Field("Vehicle", &SuccScreen::Vehicle)
        .Field("DriveSeconds", &SuccScreen::DriveSeconds)
        .Method("CoinFlyEnd", &SuccScreen::CoinFlyEnd);
}

void SuccScreen::Start() {
    if (::NoAdBubble* bubble = NoAdBubble.Get()) bubble->Hide();
    // Without a game flow there is no level to name; the authored texts stay.
    if (GamePlay* game = GamePlay::Instance.Get()) {
        if (eng::Text* text = LevelText.Get()) text->SetText(UiText::Format("Screens/LevelN", "Level {0}", game->CurrentLevel()));
        if (eng::Text* text = PassText.Get()) text->SetText(game->GetPassText());
    }
    // No game flow counts as no coins, which hides the reward.
    int coins = GamePlay::Instance.Get() ? GamePlay::Instance.Get()->CoinsOfLastWin() : 0;
    if (eng::GameObject* reward = CoinReward.Get()) reward->SetActive(coins > 0);
    if (eng::Text* text = CoinRewardText.Get()) text->SetText("+" + std::to_string(coins));
    DriveVehicle();
    // Decided once: a video that loads later shows no change, ClickVideo asks again.
    if (!HintVideoReady()) {
        if (eng::GameObject* icon = VideoIcon.Get()) icon->SetActive(false);
        if (eng::GameObject* wait = WaitVideo.Get()) wait->SetActive(true);
        if (eng::Image* button = BtnHint.Get()) button->SetColor(WaitColor);
    }
}

// From just past the left edge of the screen to just past the right one, in the vehicle's own
// parent's units (the content may be scaled to fit the window).
void SuccScreen::DriveVehicle() {
    eng::Image* vehicle = Vehicle.Get();
    if (!vehicle) return;
    // With no current skin, or no picture at its path, the authored sprite stays.
    if (const CarSkinInfo* skin = GGame::Game::SkinManager()->GetCurrSkinInfo())
        if (auto picture = eng::Resources::Load<eng::Sprite>(skin->Path)) vehicle->SetSprite(picture);
    auto* car = dynamic_cast<eng::RectTransform*>(vehicle->transform());
    auto* screen = dynamic_cast<eng::RectTransform*>(transform());
    eng::Transform* road = car ? car->parent() : nullptr;
    if (!car || !screen || !road) return;
    // Converts this screen's units to the road's. With the screen at scale 1 and the road at 0.5
    // it is 2: a 720 wide screen spans 1440 road units. A road scaled to 0 falls back to 1 to
    // avoid the division.
    float toRoad = road->lossyScale().x != 0 ? transform()->lossyScale().x / road->lossyScale().x : 1;
    // Half the screen plus half the car puts the car wholly outside at both ends: a 720 wide
    // screen and a 200 wide car at equal scale give 360 + 100 = 460, a run from -460 to 460.
    float half = screen->rect().width * 0.5f * toRoad + car->rect().width * 0.5f;
    car->SetAnchoredPosition({-half, car->anchoredPosition().y});
    // The tween repeats forever, so it is linked to this object to end with it.
    eng::Tweens::LocalMoveX(car, half, DriveSeconds)
        .SetEase(eng::Ease::Linear)
        .SetLoops(eng::Tween::Forever, eng::LoopType::Restart)
        .SetLink(gameObject());
}

void SuccScreen::ClickNextLevel() {
    // A second press during the flight must not trigger the animation again.
    if (m_flying) return;
    GamePlay* game = GamePlay::Instance.Get();
    eng::Animator* anim = Anim.Get();
    // Without coins or an animator no end event would come, so the way on is taken directly. Once
    // m_flying is set, only CoinFlyEnd clears it.
    if (game && game->CoinsOfLastWin() > 0 && anim) {
        m_flying = true;
        anim->SetTrigger("CoinFly");
        return;
    }
    GoOn();
}

void SuccScreen::GoOn() {
    // An offer that was made takes over from here, and the next level is not started by this call.
    if (SkinRewardOffer::TryOffer()) return;
    GoToNextLevel();
}

void SuccScreen::ClickVideo() {
    StatsWrapper::PE_CompletePageHintGet(CurrentLevel());
    Ads* ads = Ads::Instance.Get();
    if (!ads || !ads->IsRewardedVideoReady(AdPlacement::Hint)) {
        if (::NoAdBubble* bubble = NoAdBubble.Get()) bubble->Show();
        return;
    }
    // The callback captures nothing and looks everything up again, as this screen may be gone when
    // the video ends.
    ads->ShowRewardedVideo(
        [](bool isReqSucc, bool isRewarded, Advertiser) {
            // Noted before the result is checked, so a failed or broken-off video counts too. The
            // value is the play count, not a level number.
            if (Ads* a = Ads::Instance.Get()) a->LastRewardVideoLevel = GGame::Game::User()->CurrentPlayCount;
            if (!isReqSucc || !isRewarded) return;
            IntAttrValue& hints = GGame::Game::User()->HintNum;
            hints.SetValue(hints.Value() + 1);
            // Goes straight to the next level, past the coin animation and the skin offer of GoOn.
            GoToNextLevel();
        },
        AdPlacement::Hint);
}

// Returns true in every case, so the key does not reach the screens below this one.
bool SuccScreen::OnBack() {
    if (m_flying) return true;
    if (GamePlay* game = GamePlay::Instance.Get()) game->EnterHallState();
    return true;
}

void SuccScreen::CoinFlyEnd() {
    GameSounds::Play(GameSounds::CoinLand);
    if (eng::GameObject* mask = TouchMask.Get()) mask->SetActive(false);
    // Cleared before GoOn: if a skin offer comes up there, the next button and the back key would
    // otherwise stay blocked.
    m_flying = false;
    GoOn();
}
