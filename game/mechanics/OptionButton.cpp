/*
 * A press raises the click, lights the background at once and leaves a routine to settle its
 * colour later.
 */
#include "game/mechanics/OptionButton.h"

#include "game/core/LevelHost.h"

void OptionButton::OnPointerDown(const eng::PointerEventData&) {
    LevelHost* host = LevelHost::Current();
    if (!host || !host->IsGameState()) return;
    RaiseClick();
    SetBg(SelectBgColor);
    StartRoutine(ResetBg());
}

void OptionButton::SetBg(eng::Color c) {
    if (Bg) Bg->SetColor(c);
}

eng::Routine OptionButton::ResetBg() {
    co_await eng::WaitSeconds(ResetBgTime);
    // IsRight is read after the wait, so a verdict given during the delay still counts.
    SetBg(IsRight ? SelectBgColor : DefaultBgColor);
}
