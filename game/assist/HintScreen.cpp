/*
 * Shows the current level's hints and spends the player's held hints on them. Start picks one of
 * three roots from the level's HintCount, the hints held and the rows already opened: the video
 * offer, a single hint, or two hints of which the second is opened separately. Hint1List and
 * Hint2List in the profile remember opened rows, so each hint is paid for once per row. While the
 * screen lives it keeps the level's eraser hidden, and OnDestroy gives it back.
 */
#include "game/assist/HintScreen.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/SettingsStore.h"
#include "game/ads/Ads.h"
#include "game/ads/NoAdBubble.h"
#include "game/ads/VideoButton.h"
#include "game/analytics/StatsWrapper.h"
#include "game/audio/GameSounds.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/GameTable.h"
#include "game/core/User.h"
#include "game/mechanics/Level_EraseDrawBase.h"

int HintScreen::s_live = 0;

namespace {

constexpr float kAdCheckInterval = 1.0f;

User& Profile() { return *GGame::Game::User(); }

int CurrentLevel() {
    GamePlay* game = GamePlay::Instance.Get();
    return game ? game->CurrentLevel() : 0;
}

bool HintVideoReady() {
    Ads* ads = Ads::Instance.Get();
    return ads && ads->IsRewardedVideoReady(AdPlacement::Hint);
}

bool Holds(const IntListAttrValue& list, int row) {
    const auto& v = list.Value();
    return std::find(v.begin(), v.end(), row) != v.end();
}

template <typename T> void SetShown(const eng::Ref<T>& c, bool on) {
    if (T* p = c.Get()) {
        if constexpr (std::is_same_v<T, eng::GameObject>) p->SetActive(on);
        else p->gameObject()->SetActive(on);
    }
}

void SetText(const eng::Ref<eng::Text>& text, const std::string& s) {
    if (eng::Text* t = text.Get()) t->SetText(s);
}

} // namespace

void HintScreen::Describe(eng::TypeBuilder<HintScreen>& t) {
    t.Base<UIScreen>()
        .Field("RootNoHint", &HintScreen::RootNoHint)
        .Field("BtnNoHintVideo", &HintScreen::BtnNoHintVideo)
        .Field("RootHint1", &HintScreen::RootHint1)
        .Field("Tip0", &HintScreen::Tip0)
        .Field("RootHint2", &HintScreen::RootHint2)
        .Field("Tip1", &HintScreen::Tip1)
        .Field("Tip2", &HintScreen::Tip2)
        .Field("BtnTip2", &HintScreen::BtnTip2)
        .Field("BtnTip2Video", &HintScreen::BtnTip2Video)
        .Field("BtnVideo", &HintScreen::BtnVideo)
        .Field("AdBtnColor", &HintScreen::AdBtnColor)
        .Field("NoAdBtnColor", &HintScreen::NoAdBtnColor)
        .Field("AdTextObj", &HintScreen::AdTextObj)
        .Field("WaitObj", &HintScreen::WaitObj)
        .Field("NoAdBubble", &HintScreen::NoAdBubble)
        .Method("ShowTip2", &HintScreen::ShowTip2)
        .Method("OnClickHint2TipVideo", &HintScreen::OnClickHint2TipVideo)
        .Method("OnClickNoHintVideo", &HintScreen::OnClickNoHintVideo)
        .Method("OnClickClose", &HintScreen::OnClickClose);
}

void HintScreen::Awake() {
    ++s_live;
    m_counted = true;
}

void HintScreen::OnDestroy() {
    // m_counted makes sure a screen lowers the count only if its Awake raised it, and only once.
    if (m_counted) --s_live;
    m_counted = false;
    // Only an eraser this screen hid is shown again, and only if its level still exists, since the
    // level may have been replaced meanwhile.
    if (m_earser)
        if (Level_EraseDrawBase* level = m_earserLevel.Get())
            if (eng::GameObject* eraser = level->Eraser.Get()) eraser->SetActive(true);
    m_earser = false;
}

// Runs the frame after the screen was made, so the screen manager and the button have
// finished with it before the hints are read.
void HintScreen::Start() {
    GameSounds::Play(GameSounds::HintOpen);
    if (::NoAdBubble* bubble = NoAdBubble.Get()) bubble->Hide();
    SetShown(RootNoHint, false);
    SetShown(RootHint1, false);
    SetShown(RootHint2, false);

    GamePlay* game = GamePlay::Instance.Get();
    if (!game) {
        eng::Log::Error("HintScreen: no game flow, so no level to show hints for");
        return;
    }
    int rows = game->LevelDatas ? static_cast<int>(game->LevelDatas->LevelDatas.size()) : 0;
    if (rows <= 0) {
        eng::Log::Error("HintScreen: the level table is empty; hints are counted over ", game->LevelCount(), " rows");
        rows = game->LevelCount();
    }
    // The row, counted from 1, is the key under which both opened lists remember this level.
    m_rlevel = GameTable::RowIndex(game->CurrentLevel(), rows) + 1;

    User& user = Profile();
    const int held = user.HintNum.Value();
    const int hintCount = game->LevelData.HintCount;
    // Read before the spending below adds the row, so it tells whether the hint was open when the
    // screen came up.
    const bool firstOpen = Holds(user.Hint1List, m_rlevel);

    // With any other HintCount all three roots stay hidden and nothing is spent.
    if (hintCount == 1 || hintCount == 2) {
        if (!firstOpen && held <= 0) {
            // Nothing to spend on a first look: the screen offers a video for a hint instead.
            SetShown(RootNoHint, true);
        } else {
            if (!firstOpen) {
                {
                    // The price and the opened row change inside one transaction, whose scope ends
                    // before the event is sent.
                    eng::SettingsTransaction spend;
                    user.HintNum.SetValue(user.HintNum.Value() - 1);
                    user.Hint1List.AddUnique(m_rlevel);
                }
                StatsWrapper::PE_Hint1Use(game->CurrentLevel());
            }
            if (hintCount == 1) {
                SetShown(RootHint1, true);
                SetText(Tip0, game->GetHintTip1());
            } else {
                SetText(Tip1, game->GetHintTip1());
                SetText(Tip2, game->GetHintTip2());
                // The second hint shows at once only if both were opened earlier; otherwise it is
                // offered for another held hint or a video.
                if (firstOpen && Holds(user.Hint2List, m_rlevel)) OpenTip2();
                else OfferTip2();
                SetShown(RootHint2, true);
            }
        }
    }
    // Comes after the roots are set, because it checks the video only when the button is active in
    // the hierarchy.
    RefreshAdState();
    HideEraser();
}

// Chooses the button by what is left after the first hint was paid: a player who came with 2 has 1
// left and sees BtnTip2, one who came with 1 has 0 left and sees BtnTip2Video.
void HintScreen::OfferTip2() {
    SetShown(Tip2, false);
    bool noneHeld = Profile().HintNum.Value() < 1;
    SetShown(BtnTip2Video, noneHeld);
    SetShown(BtnTip2, !noneHeld);
}

// Takes no payment itself, so Start can use it for a hint that is already open; ShowTip2 pays
// before calling it.
void HintScreen::OpenTip2() {
    Profile().Hint2List.AddUnique(m_rlevel);
    SetShown(Tip2, true);
    SetShown(BtnTip2Video, false);
    SetShown(BtnTip2, false);
}

// The picture must not be rubbed while a hint is read.
void HintScreen::HideEraser() {
    GamePlay* game = GamePlay::Instance.Get();
    // A level that is not a Level_EraseDrawBase gives null here, and there is no eraser to hide.
    auto* level = game ? dynamic_cast<Level_EraseDrawBase*>(game->Level.Get()) : nullptr;
    eng::GameObject* eraser = level ? level->Eraser.Get() : nullptr;
    // An eraser that was already off is left out of m_earser, so closing the screen does not
    // switch it on.
    if (!eraser || !eraser->activeSelf()) return;
    eraser->SetActive(false);
    m_earser = true;
    m_earserLevel = level;
}

void HintScreen::ShowTip2() {
    User& user = Profile();
    {
        eng::SettingsTransaction spend;
        // Spends without looking at the number held: BtnTip2 is shown only with at least 1 held,
        // or right after a video has added 1.
        user.HintNum.SetValue(user.HintNum.Value() - 1);
        OpenTip2();
    }
    StatsWrapper::PE_Hint2Use(CurrentLevel());
}

void HintScreen::OnClickHint2TipVideo() {
    StatsWrapper::PE_Hint2Get(CurrentLevel());
    // The reward only swaps the buttons; the earned hint stays in the profile until ShowTip2
    // spends it.
    ShowHintVideo([](HintScreen& screen) {
        SetShown(screen.BtnTip2Video, false);
        SetShown(screen.BtnTip2, true);
    });
}

void HintScreen::OnClickNoHintVideo() {
    // Closes the screen after the reward without opening a hint; the earned one is spent when the
    // screen is next opened on a level with a closed first hint.
    ShowHintVideo([](HintScreen& screen) { eng::Destroy(screen.gameObject()); });
}

// onReward is a plain function pointer, so the lambdas passed in can capture nothing and receive
// the screen as an argument.
void HintScreen::ShowHintVideo(void (*onReward)(HintScreen& screen)) {
    if (!HintVideoReady()) {
        if (::NoAdBubble* bubble = NoAdBubble.Get()) bubble->Show();
        return;
    }
    Ads::Instance->ShowRewardedVideo(
        [self = eng::Ref<HintScreen>(this), onReward](bool isReqSucc, bool isRewarded, Advertiser) {
            User& user = Profile();
            if (Ads* ads = Ads::Instance.Get()) ads->LastRewardVideoLevel = user.CurrentPlayCount;
            if (!isReqSucc || !isRewarded) return;
            // The hint is credited before the screen is looked up, so the player keeps it even if
            // the screen was closed during the video.
            user.HintNum.SetValue(user.HintNum.Value() + 1);
            if (HintScreen* screen = self.Get()) onReward(*screen);
        },
        AdPlacement::Hint);
}

void HintScreen::OnClickClose() { eng::Destroy(gameObject()); }

void HintScreen::RefreshAdState() {
    eng::Image* button = BtnVideo.Get();
    // Stays true while the video button is missing or inactive, so the normal colour and text are
    // set without asking the ads.
    bool ready = true;
    if (button && button->gameObject()->activeInHierarchy()) {
        m_lastCheckSkipAdsTime = eng::Time::time();
        ready = HintVideoReady();
    }
    if (button) button->SetColor(ready ? AdBtnColor : NoAdBtnColor);
    SetShown(AdTextObj, ready);
    SetShown(WaitObj, !ready);
}

void HintScreen::Update() {
    if (eng::Time::time() - m_lastCheckSkipAdsTime > kAdCheckInterval) RefreshAdState();
}
