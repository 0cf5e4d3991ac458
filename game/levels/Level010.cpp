/*
 * Latches m_succ once a stroke comes within DrawRadius of DrawPos, so later drawing cannot undo
 * it; FinalScene then reveals Target through the shared PlayReveal sequence.
 */
#include "game/levels/Level010.h"

#include "game/levels/RevealSequence.h"

void Level010::OnDrawing() {
    if (!m_succ && StrokeReaches(DrawPos.Get(), DrawRadius)) m_succ = true;
}

eng::Routine Level010::FinalScene() {
    co_await PlayReveal(
        *this, RevealFirstWait,
        [this] {
            ShowSprite(*this, "Person1", Person, Person1);
            SetShown(*this, "StarParticle", StarParticle, true);
            SetShown(*this, "Target", Target, true);
        },
        RevealSecondWait, FinalPos);
}
