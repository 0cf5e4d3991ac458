/*
 * Hands the win to PlayReveal as one callback that swaps her pictures and objects, along with two
 * wait times and the place RightPos.
 */
#include "game/levels/Level_MakeHerCooler.h"

#include "game/levels/RevealSequence.h"

eng::Routine Level_MakeHerCooler::OnSucc() {
    co_await PlayReveal(
        *this, RevealFirstWait,
        [this] {
            SetShown(*this, "Cloth", Cloth, false);
            SetShown(*this, "Sweats", Sweats, false);
            ShowSprite(*this, "FinalSprite", Girl, FinalSprite);
            SetShown(*this, "StarParticle", StarParticle, true);
        },
        RevealSecondWait, RightPos);
}
