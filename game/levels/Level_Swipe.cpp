#include "game/levels/Level_Swipe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/SuccessPictures.h"

namespace {
constexpr const char* kEndDragRoutine = "EndDragItem";
constexpr float kEndDragDelay = 0.1f;
constexpr float kAtTarget = 0.01f;
} // namespace

// The bounds are authored in the Target's parent (the level), which the game scales to fit the
// window: the finger's world movement is turned into the parent's units first.
void Level_Swipe::OnWorldDelta(eng::Vector3 delta) {
    if (m_isDragItem || !IsGaming() || m_succ || !Target) return;
    eng::Vector3 scale = Target->parent() ? Target->parent()->lossyScale() : eng::Vector3::One();
    auto local = [](float d, float s) { return std::fabs(s) > 1e-6f ? d / s : d; };
    eng::Vector3 p = Target->localPosition();
    p.x = std::clamp(p.x + local(delta.x, scale.x), minX, std::max(minX, maxX));
    p.y = std::clamp(p.y + local(delta.y, scale.y), minY, std::max(minY, maxY));
    if (p != Target->localPosition())
        if (eng::GameObject* hint = PanHint.Get(); hint && hint->activeSelf()) hint->SetActive(false);
    Target->SetLocalPosition(p);
}

void Level_Swipe::OnSwipeEnd() {
    if (!IsGaming() || m_succ) return;
    eng::Log::Info("swipe end");
    if (!Target || std::abs(Target->localPosition().x - TargetX) >= kAtTarget) return;
    m_succ = true;
    StartRoutine(Success(), "Success");
}

eng::Routine Level_Swipe::Success() {
    ShowSuccessPictures();
    co_await eng::WaitSeconds(0.2f);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}

void Level_Swipe::OnStartDragItem() {
    // A clearing still due from an earlier drag must not end this one.
    StopRoutine(kEndDragRoutine);
    m_isDragItem = true;
}

void Level_Swipe::OnEndDragItem() { StartRoutine(EndDragItemLater(), kEndDragRoutine); }

eng::Routine Level_Swipe::EndDragItemLater() {
    co_await eng::WaitSeconds(kEndDragDelay);
    m_isDragItem = false;
}

void Level_Swipe::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_succ || !t) return;
    ShowWrongTip(t->position());
}
