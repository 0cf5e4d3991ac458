/*
 * A wrong answer on the guide level brings the picture up, and a pass hides it for good, since
 * m_succ is never cleared.
 */
#include "game/assist/Guide_1.h"

#include "game/core/LevelHost.h"

void Guide_1::Start() {
    if (Guide) Guide->SetActive(false);
}

void Guide_1::OnWrong() {
    LevelHost* host = LevelHost::Current();
    if (m_succ || !host || !host->IsGuideLevel() || !Guide || Guide->activeSelf()) return;
    Guide->SetActive(true);
}

void Guide_1::OnSucc() {
    m_succ = true;
    if (Guide) Guide->SetActive(false);
}
