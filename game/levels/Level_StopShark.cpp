/*
 * Passes Reveal to the shared PlayReveal sequence as the step that changes the picture.
 */
#include "game/levels/Level_StopShark.h"

#include "engine/core/Log.h"
#include "game/levels/RevealSequence.h"

eng::Routine Level_StopShark::OnSucc() {
    co_await PlayReveal(*this, RevealFirstWait, [this] { Reveal(); }, RevealSecondWait, RightPos);
}

void Level_StopShark::Reveal() {
    ShowSprite(*this, "Person1", Person, Person1);
    SetShown(*this, "StarParticle", StarParticle, true);
    // A missing animator or state is logged, and Reveal still returns normally.
    if (Shark && Shark->HasState(0, SharkAnim)) Shark->Play(SharkAnim, 0, 0);
    else eng::Log::Error("Level '", name(), "' has no shark state '", SharkAnim, "' to play at its reveal");
}
