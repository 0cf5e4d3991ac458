/*
 * Counts combinations in m_step and lets each drop act according to that count. Below
 * Combinations, a drop is matched against the colliders it overlaps and either merges two items or
 * earns the wrong mark. At Combinations, what was dropped no longer matters and the test is
 * whether Final overlaps Target.
 */
#include "game/levels/Level_DrinkElephant.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "game/core/LevelHost.h"

// Children count as the elephant too, since the overlapped collider may sit on a part below
// Target.
bool Level_DrinkElephant::IsTarget(const eng::Transform& t) const { return Target && (&t == Target.Get() || t.IsChildOf(Target.Get())); }

bool Level_DrinkElephant::FinalAtTarget() const {
    if (!Final || !Target) return false;
    auto* full = Final->gameObject()->GetComponent<eng::Collider2D>();
    auto* elephant = Target->gameObject()->GetComponent<eng::Collider2D>();
    return full && elephant && eng::Physics2D::Distance(*full, *elephant).isOverlapped;
}

void Level_DrinkElephant::OnDrop(eng::Ref<eng::Transform> t) {
    if (!Reacts()) return;
    if (m_step >= Combinations) {
        // Whatever was dropped: only the full item at the elephant counts now.
        if (FinalAtTarget()) {
            Final->gameObject()->SetActive(false);
            Succ();
        }
        return;
    }
    // Checked after the final stage, which does not use t.
    if (!t) return;
    if (IsTarget(*t)) {
        ShowWrongTip();
        return;
    }
    auto* dropped = t->gameObject()->GetComponent<eng::Collider2D>();
    if (!dropped) return;
    // Every collider of the level's active objects, in the order of the scene's hierarchy.
    std::vector<eng::Collider2D*> colliders = gameObject()->GetComponentsInChildren<eng::Collider2D>();
    eng::Collider2D* receiver = FirstOverlap(*dropped, colliders);
    if (!receiver) return;
    if (IsTarget(*receiver->transform())) {
        ShowWrongTip();
        return;
    }
    // Steps 0 and 1 use Scales[0] and Scales[1]; step 2 takes the other branch, swaps both items
    // for Final and leaves m_step at 3.
    if (m_step < Combinations - 1) {
        if (static_cast<size_t>(m_step) < Scales.size()) {
            Combine(*t, *receiver->transform(), Scales[static_cast<size_t>(m_step)]);
        } else {
            // Without a scale the item is still used up and the step still counts, so the level
            // can go on to Final.
            eng::Log::Error("Level '", name(), "' has no scale for combination ", m_step + 1);
            t->gameObject()->SetActive(false);
        }
    } else {
        if (Final) Final->gameObject()->SetActive(true);
        receiver->gameObject()->SetActive(false);
        t->gameObject()->SetActive(false);
    }
    ++m_step;
}

eng::Routine Level_DrinkElephant::OnSucc() {
    co_await eng::WaitSeconds(0.3f);
    if (Elephant) Elephant->SetSprite(ElephantFinal);
    co_await eng::WaitSeconds(0.9f);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}
