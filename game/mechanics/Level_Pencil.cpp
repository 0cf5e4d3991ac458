#include "game/mechanics/Level_Pencil.h"

void Level_Pencil::OnDrawing() {
    if (m_succ || m_matched || !Pencil || Pencil->Points.empty() || !DrawPos) return;
    // Both sides in world coordinates, so a line placed away from the origin still aims
    // where it is drawn.
    eng::Vector2 newest = Pencil->ToWorldPos(Pencil->Points.back()).xy();
    if (eng::Vector2::Distance(newest, DrawPos->position().xy()) < DrawRadius) m_matched = true;
}

void Level_Pencil::OnDrawEnd() {
    if (Pencil) Pencil->Clear();
    if (m_matched && !m_succ) {
        m_succ = true;
        StartRoutine(OnSucc(), "OnSucc");
    }
}
