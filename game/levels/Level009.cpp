/*
 * Update opens step 2 once the cover is off; OnDrawing then notes in m_succ that the stroke
 * reached DrawPos, which StrokeCounted reports.
 */
#include "game/levels/Level009.h"

#include "game/levels/RevealSequence.h"

void Level009::Update() {
    if (m_step2 || !ReleasedUncovered(Target.Get())) return;
    m_step2 = true;
    ShowSprite(*this, "Person1", Person, Person1);
}

void Level009::OnDrawing() {
    if (m_succ || !m_step2) return;
    // m_succ stays set, so the stroke may leave the spot again before it ends.
    if (StrokeReaches(DrawPos.Get(), DrawRadius)) m_succ = true;
}

eng::Routine Level009::FinalScene() {
    co_await PlayReveal(
        *this, 0.1f,
        [this] {
            ShowSprite(*this, "Person2", Person, Person2);
            ShowSprite(*this, "Boy1", Boy, Boy1);
            SetShown(*this, "StarParticle", StarParticle, true);
        },
        1.2f, FinalPos);
}
