/*
 * Judges staged erasing on mouse release. Update filters releases by time and passes them to
 * JudgeRelease, which looks at the step m_step points to, completes it when its targets are
 * uncovered, and calls Succ after the last one.
 */
#include "game/levels/Level_EraseCommon2.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/mechanics/Level_Erase.h"

void Level_EraseCommon2::Start() {
    Level_EraseDrawBase::Start();
    // Buffer of fixed size, passed to IsUncovered for each target instead of allocating one per
    // test.
    m_results.assign(Level_Erase::ResultSlots, nullptr);
    for (EraseStep& s : EraseSteps) s.IsComplete = false;
    if (Pencil) Pencil->SetEnable(false);
    if (Eraser) Eraser->SetActive(false);
    else eng::Log::Error("Level '", name(), "' has no Eraser: nothing can be rubbed");
    if (PencilButton) PencilButton->SetSelect(false);
    if (EraserButton) EraserButton->SetSelect(false);
}

void Level_EraseCommon2::Update() {
    Level_EraseDrawBase::Update();
    if (IsSucc() || !eng::Input::GetMouseButtonUp(0)) return;
    // With StepDura 0.1, a step completed at 5.00 s makes a release at 5.05 s count for nothing,
    // while one at 5.20 s is judged.
    if (eng::Time::time() - m_lastStepTime > StepDura) JudgeRelease();
}

void Level_EraseCommon2::JudgeRelease() {
    m_step = std::max(m_step, 0);
    // An empty EraseSteps also ends here, so the first judged release wins.
    if (m_step >= static_cast<int>(EraseSteps.size())) {
        Succ();
        return;
    }
    EraseStep& current = EraseSteps[m_step];
    if (current.IsComplete) {
        ++m_step;
        return;
    }
    // A step without targets passes, as all_of is true for an empty list.
    bool free = std::all_of(current.Targets.begin(), current.Targets.end(),
                            [this](const eng::Ref<eng::Collider2D>& t) { return Level_Erase::IsUncovered(t.Get(), m_results); });
    if (!free) return;
    current.IsComplete = true;
    // Built before m_step advances, so the first step sets "complete0".
    if (Anim) Anim->SetBool("complete" + std::to_string(m_step), true);
    m_lastStepTime = eng::Time::time();
    ++m_step;
    if (AllStepsComplete()) Succ();
}

bool Level_EraseCommon2::AllStepsComplete() const {
    return std::all_of(EraseSteps.begin(), EraseSteps.end(), [](const EraseStep& s) { return s.IsComplete; });
}

void Level_EraseCommon2::OnEraseFalse(eng::Ref<eng::Transform> t) {
    if (t && Eraser && Eraser->activeInHierarchy()) ShowWrongTip(t->position());
}

void Level_EraseCommon2::OnDrawEnd() { RejectPencilDrawing(); }

eng::Routine Level_EraseCommon2::OnSucc() { return PlaySuccAnim(); }

void Level_EraseCommon2::OnSuccAnimFinish() { ReportWin(); }
