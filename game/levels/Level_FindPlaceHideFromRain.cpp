/*
 * Swaps People1 for People2 inside the PlayReveal callback, so both changes happen together; wrong
 * presses stop earning a mark once the level has succeeded.
 */
#include "game/levels/Level_FindPlaceHideFromRain.h"

#include "game/levels/RevealSequence.h"

void Level_FindPlaceHideFromRain::OnClick(eng::Ref<eng::Transform>) {
    if (!IsSucc()) ShowWrongTip();
}

eng::Routine Level_FindPlaceHideFromRain::OnSucc() {
    co_await PlayReveal(
        *this, RevealFirstWait,
        [this] {
            SetShown(*this, "People1", People1, false);
            SetShown(*this, "People2", People2, true);
            SetShown(*this, "StarParticle", StarParticle, true);
        },
        RevealSecondWait, RightPos);
}
