/*
 * Finger movement pans Moveable unless m_isDragItem is set, while taps and drops are judged
 * separately and lead to Succ or the wrong mark. Start records the local positions that OnSucc
 * later restores.
 */
#include "game/levels/Level_WakeupDog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/levels/LevelFrame.h"

namespace {
constexpr float kEndDragDelay = 0.3f;
constexpr float kPanHomeTime = 0.5f;
} // namespace

void Level_WakeupDog::Start() {
    if (Moveable) m_startPos = Moveable->localPosition();
    if (Target) m_targetPos = Target->localPosition();
}

void Level_WakeupDog::OnWorldDelta(eng::Vector3 delta) {
    if (!Reacts() || m_isDragItem || !Moveable) return;
    eng::Transform* parent = Moveable->parent();
    // Converted as a vector, so the parent's scale and rotation count but its position does not.
    eng::Vector2 d = parent ? parent->WorldToLocal().ApplyVector(delta.xy()) : delta.xy();
    eng::Vector3 p = Moveable->localPosition();
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // if maxX is less than minX, x stays at minX.
    p.x = std::clamp(p.x + d.x, minX, std::max(minX, maxX));
    Moveable->SetLocalPosition(p);
}

void Level_WakeupDog::OnPress(eng::Ref<eng::Transform>) { OnStartDragItem(); }

void Level_WakeupDog::OnStartDragItem() {
    // A clearing still due from an earlier release must not end this hold.
    CancelInvoke("OnEndDragItem");
    m_isDragItem = true;
}

// Invoke and CancelInvoke name this method by string, so a rename must change those too.
void Level_WakeupDog::OnEndDragItem() { m_isDragItem = false; }

void Level_WakeupDog::OnRelease(eng::Ref<eng::Transform>) { Invoke("OnEndDragItem", kEndDragDelay); }

void Level_WakeupDog::OnClick(eng::Ref<eng::Transform> t) {
    if (!Reacts()) return;
    if (t && t.Get() == Target.Get()) Succ();
    else ShowWrongTip();
}

void Level_WakeupDog::OnDrop(eng::Ref<eng::Transform> t) {
    if (!Reacts()) return;
    if (!t || t.Get() != Target.Get()) {
        ShowWrongTip();
        return;
    }
    float y = LevelFrame::PositionOf(*this, *t).y;
    // Both limits are exclusive, and a plug dropped outside them earns no mark.
    if (y > PulledMinY && y < PulledMaxY) Succ();
}

eng::Routine Level_WakeupDog::OnSucc() {
    // A local position, so it holds however far the parent has been panned.
    if (Target) Target->SetLocalPosition(m_targetPos);
    if (Plug) Plug->SetSprite(PlugFinalSprite);
    if (Moveable) co_await eng::Tweens::LocalMove(Moveable.Get(), m_startPos, kPanHomeTime);
    if (TvHide) TvHide->gameObject()->SetActive(true);
    co_await eng::WaitSeconds(0.3f);
    if (Dog) Dog->SetSprite(DogSprite);
    co_await Level::OnSucc();
}
