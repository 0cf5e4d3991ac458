/*
 * Switches between the two tools and turns finished strokes and decoy presses into a wrong mark or
 * the final scene. OnDrawEnd asks the subclass through StrokeCounted, and StartFinal sets m_final,
 * which lets FinalScene start once and holds back the wrong marks given here.
 */
#include "game/levels/PencilEraserLevel.h"

#include "engine/input/Input.h"
#include "game/mechanics/Level_Erase.h"

void PencilEraserLevel::Start() {
    UseEraser(true);
    // ReleasedUncovered reports false while this buffer is empty, so no target counts as uncovered
    // before Start has run.
    m_results.assign(Level_Erase::ResultSlots, nullptr);
    if (StarParticle) StarParticle->SetActive(false);
}

void PencilEraserLevel::UseEraser(bool b) {
    if (Pencil) Pencil->SetEnable(!b);
    if (Eraser) Eraser->SetActive(b);
    if (PencilButton) PencilButton->SetSelect(!b);
    if (EraserButton) EraserButton->SetSelect(b);
}

void PencilEraserLevel::OnClickButton(SelectButton* btn) { UseEraser(btn != PencilButton.Get()); }

void PencilEraserLevel::OnDrawEnd() {
    bool stroke = Pencil && Pencil->IsStroke();
    if (Pencil) Pencil->Clear();
    if (StrokeCounted()) StartFinal();
    else if (stroke && !m_final) ShowWrongTip();
}

void PencilEraserLevel::OnEraseFalse(eng::Ref<eng::Transform> t) {
    if (t && !m_final && Eraser && Eraser->activeInHierarchy()) ShowWrongTip(t->position());
}

bool PencilEraserLevel::ReleasedUncovered(const eng::Collider2D* target) {
    return eng::Input::GetMouseButtonUp(0) && !m_results.empty() && Level_Erase::IsUncovered(target, m_results);
}

bool PencilEraserLevel::StrokeReaches(const eng::Transform* spot, float radius) const {
    if (!Pencil || Pencil->Points.empty() || !spot) return false;
    eng::Vector2 newest = Pencil->ToWorldPos(Pencil->Points.back()).xy();
    // Depth is ignored, and a distance of exactly radius does not count as reached.
    return eng::Vector2::Distance(newest, spot->position().xy()) < radius;
}

void PencilEraserLevel::StartFinal() {
    if (m_final) return;
    m_final = true;
    StartRoutine(FinalScene(), "FinalScene");
}
