/*
 * Runs a one-stroke erase level as a cycle of press, hold and release. A press restores the
 * picture and turns the stamp on, holding samples the error areas into m_wrong, and a release
 * either wins or answers the failure and turns the stamp off. ResetLevel may also run later as a
 * delayed call, which the next press cancels.
 */
#include "game/levels/Level_EraseCommon3.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/mechanics/Level_Erase.h"

void Level_EraseCommon3::Start() {
    Level_EraseDrawBase::Start();
    for (EraseTarget& area : TargetAreas) area.Init();
    for (EraseTarget& area : ErrorAreas) area.Init();
    for (const std::vector<EraseTarget>* list : {&TargetAreas, &ErrorAreas, &FinalHideAreas})
        for (const EraseTarget& area : *list)
            if (!area.Area) eng::Log::Error("Level '", name(), "' has an erase area without a sprite");
    if (Pencil) Pencil->SetEnable(false);
    if (Eraser) Eraser->SetActive(false);
    else eng::Log::Error("Level '", name(), "' has no Eraser: nothing can be rubbed");
    if (PencilButton) PencilButton->SetSelect(false);
    if (EraserButton) EraserButton->SetSelect(false);
    if (!Stamp) eng::Log::Error("Level '", name(), "' has no Stamp: nothing can be rubbed");
    // Idle: the tool only rubs during a stroke the level has begun.
    SetStamp(false);
}

void Level_EraseCommon3::SetStamp(bool on) {
    if (Stamp) Stamp->SetEnabled(on);
}

bool Level_EraseCommon3::AllComplete(const std::vector<EraseTarget>& areas) {
    // True for an empty list, so a level without TargetAreas wins on any release not marked wrong.
    return std::all_of(areas.begin(), areas.end(), [](const EraseTarget& a) { return a.IsComplete(); });
}

bool Level_EraseCommon3::AnyComplete(const std::vector<EraseTarget>& areas) {
    return std::any_of(areas.begin(), areas.end(), [](const EraseTarget& a) { return a.IsComplete(); });
}

void Level_EraseCommon3::Update() {
    Level_EraseDrawBase::Update();
    if (IsSucc() || !Eraser || !Eraser->activeInHierarchy()) return;
    if (eng::Input::GetMouseButtonDown(0)) BeginStroke();
    // Not an else of the press test: a press and release within one frame begin and finish the
    // stroke in order.
    if (eng::Input::GetMouseButtonUp(0)) {
        FinishStroke();
    } else if (m_erasing && eng::Input::GetMouseButton(0)) {
        float now = eng::Time::time();
        // With CheckInterval 0.1, a check at 2.00 s puts the next one at the first frame after
        // 2.10 s. Leaving Update here is fine because nothing follows the check.
        if (now - m_lastCheckTime <= CheckInterval) return;
        m_lastCheckTime = now;
        // Once the targets are done, straying into an error area is forgiven (and repaired).
        if (!AllComplete(TargetAreas) && AnyComplete(ErrorAreas)) m_wrong = true;
    }
}

void Level_EraseCommon3::BeginStroke() {
    if (Stamp) Stamp->EndStroke();
    m_erasing = true;
    SetStamp(true);
    m_wrong = false;
    // A press soon after the tool button was used raises no onEraseStart, but the stroke still
    // begins.
    if (eng::Time::time() - m_lastSelectButtonTime > Level_Erase::SelectPressGrace) onEraseStart.Invoke();
    ResetLevel();
    // A stroke that failed at 3.0 s has a reset due at 3.5 s. If the player presses again at 3.3
    // s, that call would wipe the new stroke halfway through.
    CancelInvoke("ResetLevel");
}

void Level_EraseCommon3::FinishStroke() {
    if (AllComplete(TargetAreas) && !m_wrong) Win();
    else AnswerFailedStroke();
    m_erasing = false;
    SetStamp(false);
}

void Level_EraseCommon3::Win() {
    for (EraseTarget& area : TargetAreas) area.Clear();
    // Error areas erased after the targets were done do not block the win, so they are made whole
    // here.
    for (EraseTarget& area : ErrorAreas) area.ResetAlpha();
    for (EraseTarget& area : FinalHideAreas) area.Clear();
    Succ();
}

void Level_EraseCommon3::AnswerFailedStroke() {
    // The first erased error area in list order decides alone. If it has no animation, later error
    // areas and partial targets are not consulted, and the delayed reset follows.
    auto error = std::find_if(ErrorAreas.begin(), ErrorAreas.end(), [](const EraseTarget& a) { return a.IsComplete(); });
    if (error != ErrorAreas.end()) {
        if (!error->HasAnim()) {
            Invoke("ResetLevel", ResetDelay);
            return;
        }
        if (Anim) Anim->SetTrigger(error->AnimId);
        ResetLevel();
        return;
    }
    // Reached when no error area is erased; targets without an animation are skipped, so a later
    // one in the list can still answer.
    auto partial = std::find_if(TargetAreas.begin(), TargetAreas.end(), [](const EraseTarget& a) { return a.IsComplete() && a.HasAnim(); });
    if (partial == TargetAreas.end()) {
        Invoke("ResetLevel", ResetDelay);
        return;
    }
    ResetLevel();
    if (Anim) Anim->SetBool(partial->AnimId, true);
}

void Level_EraseCommon3::ResetLevel() {
    for (EraseTarget& area : TargetAreas) area.ResetAlpha();
    for (EraseTarget& area : FinalHideAreas) area.ResetAlpha();
    for (EraseTarget& area : ErrorAreas) area.ResetAlpha();
}

// Unlike BeginStroke, this leaves the areas, m_wrong and a pending ResetLevel as they are.
void Level_EraseCommon3::EnableErase() {
    m_erasing = true;
    SetStamp(true);
    if (Stamp) Stamp->EndStroke();
}

void Level_EraseCommon3::OnDrawEnd() { RejectPencilDrawing(); }

eng::Routine Level_EraseCommon3::OnSucc() { return PlaySuccAnim(); }

void Level_EraseCommon3::OnSuccAnimFinish() { ReportWin(); }
