/*
 * Hands the win to PlayReveal, whose callback swaps the wall picture and shows the stone and
 * particles in one step.
 */
#include "game/levels/Level_FindMissingStone.h"

#include "game/levels/RevealSequence.h"

eng::Routine Level_FindMissingStone::OnSucc() {
    co_await PlayReveal(
        *this, RevealFirstWait,
        [this] {
            ShowSprite(*this, "picSprite1", Pic, picSprite1);
            SetShown(*this, "StarParticle", StarParticle, true);
            SetShown(*this, "HiddenItem", HiddenItem, true);
        },
        RevealSecondWait, RightPos);
}
