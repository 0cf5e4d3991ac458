#include "game/mechanics/Level_Pencil.h"

void Level_Pencil::OnDrawing() {
    if (m_succ || m_matched || !Pencil || Pencil->Points.empty() || !DrawPos) return;
    // Both sides in world coordinates, so a line placed away from the origin still aims
    // where it is drawn.
    eng::Vector2 newest = Pencil->ToWorldPos(Pencil->Points.back()).xy();
    if (eng::Vector2::Distance(newest, DrawPos->position().xy()) < DrawRadius) m_matched = true;
}

void Level_Pencil::OnDrawEnd() {
    bool stroke = Pencil && Pencil->IsStroke();
    if (Pencil) Pencil->Clear();
    if (m_succ) return;
    if (m_matched) {
        m_succ = true;
        StartRoutine(OnSucc(), "OnSucc");
    } else if (stroke) {
        // A stroke that missed the spot is a wrong try; a tap is not.
        ShowWrongTip();
    }
}
