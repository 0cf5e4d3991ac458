/*
 * Polls every frame for a release that finds Target uncovered, then starts the final scene.
 */
#include "game/levels/Level008.h"

#include "game/levels/RevealSequence.h"

void Level008::Update() {
    // Once m_final is set, ReleasedUncovered is no longer asked.
    if (!m_final && ReleasedUncovered(Target.Get())) StartFinal();
}

eng::Routine Level008::FinalScene() {
    co_await PlayReveal(
        *this, RevealFirstWait,
        [this] {
            ShowSprite(*this, "Person1", Person, Person1);
            SetShown(*this, "StarParticle", StarParticle, true);
        },
        RevealSecondWait, FinalPos);
}
