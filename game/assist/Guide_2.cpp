/*
 * Passing and using a hint both end in Retire, whose flag is never cleared, so later wrong answers
 * return early.
 */
#include "game/assist/Guide_2.h"

#include "game/core/LevelHost.h"

void Guide_2::Start() {
    if (Guide) Guide->SetActive(false);
}

void Guide_2::OnWrong() {
    LevelHost* host = LevelHost::Current();
    if (m_used || !host || !host->IsGuideLevel() || !Guide || Guide->activeSelf()) return;
    Guide->SetActive(true);
}

void Guide_2::Retire() {
    m_used = true;
    if (Guide) Guide->SetActive(false);
}

void Guide_2::OnPass() { Retire(); }

void Guide_2::OnUseHint() { Retire(); }
