/*
 * Plays the win through PlayReveal: the callback changes the player's sprite and shows the
 * particles and HiddenItem together, between the two waits.
 */
#include "game/levels/Level_FindMissingSoccer.h"

#include "game/levels/RevealSequence.h"

eng::Routine Level_FindMissingSoccer::OnSucc() {
    co_await PlayReveal(
        *this, RevealFirstWait,
        [this] {
            ShowSprite(*this, "soccerSprite1", soccer, soccerSprite1);
            SetShown(*this, "StarParticle", StarParticle, true);
            SetShown(*this, "HiddenItem", HiddenItem, true);
        },
        RevealSecondWait, RightPos);
}
