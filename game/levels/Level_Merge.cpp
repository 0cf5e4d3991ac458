/*
 * Judges drops and taps around two targets, and after a good drop runs a coroutine that slides
 * them together before it reports the win. m_succ is set before that coroutine starts, so further
 * input is turned away during the glide already.
 */
#include "game/levels/Level_Merge.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/DragMove.h"

void Level_Merge::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_succ || !t) return;
    ShowWrongTip(t->position());
}

void Level_Merge::OnDrop(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_succ || !t || !Target1 || !Target2) return;
    if (t.Get() != Target1->transform() && t.Get() != Target2->transform()) return;
    if (!eng::Physics2D::Distance(*Target1, *Target2).isOverlapped) return;
    // The glide back would pull the dropped target away from the meeting point while Merge moves
    // it there.
    if (auto* drag = t->gameObject()->GetComponent<DragMove>()) drag->MoveBack = false;
    m_succ = true;
    StartRoutine(Merge(), "Merge");
}

// The thing a player takes for the missing half: it joins nothing, and says so.
void Level_Merge::OnWrongDrop(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_succ || !t) return;
    auto* decoy = t->gameObject()->GetComponent<eng::Collider2D>();
    if (!decoy) return;
    // The decoy itself is skipped, so a target passed in here is not measured against itself.
    for (const eng::Ref<eng::Collider2D>& target : {Target1, Target2})
        if (target && target.Get() != decoy && eng::Physics2D::Distance(*decoy, *target).isOverlapped) {
            ShowWrongTip(t->position());
            return;
        }
}

eng::Routine Level_Merge::Merge() {
    eng::Transform* a = Target1->transform();
    eng::Transform* b = Target2->transform();
    // With a at x = 0 and b at x = 2 they meet at 1, or at 0 when Target1Stays is set.
    eng::Vector3 m = Target1Stays ? a->position() : (a->position() + b->position()) * 0.5f;
    if (!Target1Stays) eng::Tweens::Move(a, m, MergeDura);
    eng::Tweens::Move(b, m, MergeDura);
    // The extra 0.05 s lets both moves finish before the mark shows.
    co_await eng::WaitSeconds(MergeDura + 0.05f);
    ShowRightTip(m);
    onSucc.Invoke();
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}
