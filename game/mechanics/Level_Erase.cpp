/*
 * Judges the erasing each frame once the base class has placed its cursor, and stops when the
 * level is won. A press may announce that erasing began; a release tests the targets in turn and
 * gives up at the first one still covered. The tests share one buffer, sized in Start.
 */
#include "game/mechanics/Level_Erase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

bool Level_Erase::IsUncovered(const eng::Collider2D* target, std::span<eng::Collider2D*> results) {
    return !target || target->OverlapCollider({}, results) == 0;
}

void Level_Erase::Start() {
    Level_EraseDrawBase::Start();
    m_results.assign(ResultSlots, nullptr);
}

bool Level_Erase::AllTargetsUncovered() {
    for (const eng::Ref<eng::Collider2D>& target : Targets)
        if (!IsUncovered(target.Get(), m_results)) return false;
    return true;
}

void Level_Erase::Update() {
    Level_EraseDrawBase::Update();
    if (IsSucc()) return;
    if (eng::Input::GetMouseButtonDown(0) && Eraser && Eraser->activeInHierarchy() &&
        eng::Time::time() - m_lastSelectButtonTime > SelectPressGrace)
        onEraseStart.Invoke();
    if (!eng::Input::GetMouseButtonUp(0)) return;
    if (AllTargetsUncovered()) Succ();
    // Asked again because Succ may just have run, and a winning release must not also count as a
    // failed one.
    if (!IsSucc()) OnEraseEnd();
}

void Level_Erase::OnDrawEnd() {
    if (Pencil) Pencil->Clear();
}

void Level_Erase::OnEraseFalse(eng::Ref<eng::Transform> t) {
    if (t && Eraser && Eraser->activeInHierarchy()) ShowWrongTip(t->position());
}
