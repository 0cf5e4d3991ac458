/*
 * A right tap leads through OnSucc either to the plain win or to the dialog, and in the second
 * case the report is left to Rate or Close. Both pass through Answer first, which keeps the stored
 * answer and the single report in one place.
 */
#include "game/levels/Level_Rate.h"

#include "engine/services/PhoneBridge.h"
#include "game/ads/Ads.h"
#include "game/core/GGame.h"
#include "game/core/LevelHost.h"
#include "game/core/User.h"
#include "game/events/GameEvents.h"

void Level_Rate::Start() {
    m_answered.Init();
    if (CheckImg) CheckImg->SetActive(false);
    if (Dlg) Dlg->SetActive(false);
}

void Level_Rate::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || !t) return;
    if (CheckImg) {
        CheckImg->transform()->SetPosition(t->position());
        CheckImg->SetActive(true);
    }
    if (t == Target) Succ();
    else ShowWrongTip(RightPos ? RightPos->position() : transform()->position());
}

eng::Routine Level_Rate::OnSucc() {
    // Without a dialog there would be no button to end the level, so that case takes the base
    // routine too.
    if (answered() || !Dlg) {
        co_await Level::OnSucc();
        co_return;
    }
    // The dialog reports the win, whichever button is pressed.
    Dlg->SetActive(true);
    co_await eng::NextFrame();
}

bool Level_Rate::Answer() {
    // The first press hides the dialog, so a second press on either button stops here and the win
    // is not reported twice.
    if (!IsSucc() || !Dlg || !Dlg->activeSelf()) return false;
    Dlg->SetActive(false);
    m_answered.SetValue(true);
    return true;
}

void Level_Rate::Rate() {
    if (!Answer()) return;
    // The player is off to the store: no interstitial for this play.
    if (Ads* ads = Ads::Instance.Get())
        if (User* user = GGame::Game::User()) ads->LastRewardVideoLevel = user->CurrentPlayCount;
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
    eng::PhoneBridge::Current().OpenURL(StorePageUrl());
}

void Level_Rate::Close() {
    if (!Answer()) return;
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}
