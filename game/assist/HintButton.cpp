/*
 * Keeps the button's look in step with the profile and decides what a click does. Changes of
 * HintNum and Hint1List reach Refresh through listeners, which draws the number, the badges and
 * the icon animation, while Update polls the readiness of the hint video about once a second. A
 * click opens the hint screen, or plays a video whose reward raises HintNum and then opens the
 * screen; the button itself never spends a hint.
 */
#include "game/assist/HintButton.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/Ads.h"
#include "game/ads/NoAdBubble.h"
#include "game/analytics/StatsWrapper.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/GameTable.h"
#include "game/core/User.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kAdCheckInterval = 1.0f;

User& Profile() { return *GGame::Game::User(); }

bool HintVideoReady() {
    Ads* ads = Ads::Instance.Get();
    return ads && ads->IsRewardedVideoReady(AdPlacement::Hint);
}

void OpenHintScreen() {
    if (UIManager* ui = UIManager::Instance.Get()) ui->ShowHintScreen();
    else eng::Log::Error("HintButton: no screen manager to open the hint screen");
}

void SetShown(const eng::Ref<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.Get()) g->SetActive(on);
}

} // namespace

void HintButton::Describe(eng::TypeBuilder<HintButton>& t) {
    t.Base<eng::Behaviour>()
        .Field("BtnHint", &HintButton::BtnHint)
        .Field("HintNumText", &HintButton::HintNumText)
        .Field("Bg", &HintButton::Bg)
        .Field("initWidth", &HintButton::initWidth)
        .Field("numWidth", &HintButton::numWidth)
        .Field("NumTip", &HintButton::NumTip)
        .Field("VideoTip", &HintButton::VideoTip)
        .Field("NumAnim", &HintButton::NumAnim)
        .Field("HintAim", &HintButton::HintAim)
        .Field("DefaultAnim", &HintButton::DefaultAnim)
        .Field("GotAnim", &HintButton::GotAnim)
        .Field("AdIcon", &HintButton::AdIcon)
        .Field("CanvasGroup", &HintButton::CanvasGroup)
        .Field("NoAdBubble", &HintButton::NoAdBubble)
        .Method("Show", &HintButton::Show)
        .Method("Hide", &HintButton::Hide)
        .Method("OnClickHint", &HintButton::OnClickHint);
}

// Listening starts at Awake rather than Start: the in-game screen activates the button and
// calls OnGameStart in the same frame, and a correction of a negative HintNum made there
// must already come back through the listener.
void HintButton::Awake() { Listen(); }

void HintButton::OnDestroy() { StopListening(); }

void HintButton::Listen() {
    User& user = Profile();
    m_listenedUser = GGame::Singleton<User>::Shared();
    // The listener holds a Ref instead of a bare this, so a call that comes after the button is
    // gone does nothing.
    m_hintNumListener = user.HintNum.AddListener([self = eng::Ref<HintButton>(this)](int num) {
        if (HintButton* b = self.Get()) b->Refresh(num);
    });
    // Opening a hint changes the badge and the icon even when the number stays the same, so this
    // list refreshes the button too, with the number currently held.
    m_hint1ListListener = user.Hint1List.AddListener([self = eng::Ref<HintButton>(this)](const IntListAttrValue::List&) {
        if (HintButton* b = self.Get()) b->Refresh(Profile().HintNum.Value());
    });
}

void HintButton::StopListening() {
    std::shared_ptr<User> user = m_listenedUser.lock();
    // Once the profile is gone its listener lists are gone with it, so there is nothing to remove.
    if (!user) return;
    user->HintNum.RemoveListener(m_hintNumListener);
    user->Hint1List.RemoveListener(m_hint1ListListener);
    m_listenedUser.reset();
}

void HintButton::Show() { SetShown(BtnHint, true); }

void HintButton::Hide() { SetShown(BtnHint, false); }

void HintButton::OnGameStart() {
    Refresh(Profile().HintNum.Value());
    RefreshAdState();
    if (::NoAdBubble* bubble = NoAdBubble.Get()) bubble->Hide();
}

bool HintButton::IsGot() {
    GamePlay* game = GamePlay::Instance.Get();
    if (!game) return false;
    // Hint1List holds rows counted from 1, hence the + 1; HintScreen adds its rows the same way,
    // and the two must agree.
    int row = GameTable::RowIndex(game->CurrentLevel(), game->LevelCount()) + 1;
    const auto& opened = Profile().Hint1List.Value();
    return std::find(opened.begin(), opened.end(), row) != opened.end();
}

void HintButton::OnClickHint() {
    User& user = Profile();
    // A level whose first hint is already open gets the screen even with 0 hints held, because
    // looking again costs nothing.
    if (user.HintNum.Value() > 0 || IsGot()) {
        OpenHintScreen();
        return;
    }
    GamePlay* game = GamePlay::Instance.Get();
    // Sent before the video is checked, so it counts clicks that found no video as well; the level
    // is 0 without a game flow.
    StatsWrapper::PE_Hint1Get(game ? game->CurrentLevel() : 0);
    if (!HintVideoReady()) {
        if (::NoAdBubble* bubble = NoAdBubble.Get()) bubble->Show();
        return;
    }
    // HintVideoReady has just found Ads::Instance set, so it is used here without a check. The
    // callback captures nothing of the button and so works even if the button is destroyed during
    // the video.
    Ads::Instance->ShowRewardedVideo(
        [](bool isReqSucc, bool isRewarded, Advertiser) {
            User& profile = Profile();
            // Set before the result is looked at, so a failed or unrewarded video is recorded too.
            if (Ads* ads = Ads::Instance.Get()) ads->LastRewardVideoLevel = profile.CurrentPlayCount;
            if (!isReqSucc || !isRewarded) return;
            profile.HintNum.SetValue(profile.HintNum.Value() + 1);
            // The screen spends this hint on the level's first hint as it opens.
            OpenHintScreen();
        },
        AdPlacement::Hint);
}

void HintButton::Refresh(int num) {
    if (num < 0) {
        Profile().HintNum.SetValue(0);
        return;
    }
    std::string digits = std::to_string(num);
    if (eng::Text* text = HintNumText.Get()) text->SetText(digits);
    if (eng::RectTransform* bg = Bg.Get()) {
        // Each digit after the first widens the background by numWidth: with both widths at 40, 7
        // gives 40, 12 gives 80 and 123 gives 120.
        float extra = static_cast<float>(std::max<int>(0, static_cast<int>(digits.size()) - 1));
        bg->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, initWidth + numWidth * extra);
    }
    SetShown(NumTip, num != 0);
    SetShown(VideoTip, num == 0);
    // Plays only when the number drops. m_last starts at 0 and num is not negative here, so the
    // first refresh never plays it.
    if (num < m_last)
        if (eng::Animator* anim = NumAnim.Get()) anim->Play("Use", -1, 0);
    m_last = num;
    if (!GamePlay::Instance.Get()) return;
    bool got = IsGot();
    // Must come after the badge was set from the number above: with 0 held, an open first hint
    // still needs no video.
    if (got) SetShown(VideoTip, false);
    if (eng::SpriteFramePlayer* aim = HintAim.Get()) aim->Play(got ? GotAnim : DefaultAnim, true);
}

void HintButton::RefreshAdState() {
    eng::Image* icon = AdIcon.Get();
    float iconAlpha = 1;
    float groupAlpha = 1;
    // With the icon hidden there is no video check and both alphas stay 1. The check time is not
    // moved either, so once the interval has passed Update calls this each frame, and an icon that
    // appears is checked at once.
    if (icon && icon->gameObject()->activeInHierarchy()) {
        m_lastCheckSkipAdsTime = eng::Time::time();
        if (!HintVideoReady()) {
            iconAlpha = 0;
            groupAlpha = 0.5f;
        }
    }
    if (icon) {
        eng::Color c = icon->color();
        c.a = iconAlpha;
        icon->SetColor(c);
    }
    if (eng::CanvasGroup* group = CanvasGroup.Get()) group->SetAlpha(groupAlpha);
}

void HintButton::Update() {
    if (eng::Time::time() - m_lastCheckSkipAdsTime > kAdCheckInterval) RefreshAdState();
}
