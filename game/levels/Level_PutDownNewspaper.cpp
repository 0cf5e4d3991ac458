/*
 * A tap on the target sets the win flag and starts a timed reveal, which swaps both pictures
 * between its two waits.
 */
#include "game/levels/Level_PutDownNewspaper.h"

#include "game/levels/RevealSequence.h"

void Level_PutDownNewspaper::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_succ) return;
    if (!t || t != Target) {
        ShowWrongTip();
        return;
    }
    // Set before the routine starts, so another tap during the waits cannot start a second reveal.
    m_succ = true;
    StartRoutine(OnSucc(), "OnSucc");
}

eng::Routine Level_PutDownNewspaper::OnSucc() {
    co_await PlayReveal(
        *this, RevealFirstWait,
        [this] {
            ShowSprite(*this, "Pic1Sprite1", Pic1, Pic1Sprite1);
            ShowSprite(*this, "Pic2Sprite1", Pic2, Pic2Sprite1);
        },
        RevealSecondWait, RightPos);
}
