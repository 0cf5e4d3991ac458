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

void Level_Swipe::OnWorldDelta(eng::Vector3 delta) {
    if (m_isDragItem || !IsGaming() || m_succ || !Target) return;
    eng::Vector3 p = Target->position();
    p.x = std::clamp(p.x + delta.x, minX, std::max(minX, maxX));
    p.y = std::clamp(p.y + delta.y, minY, std::max(minY, maxY));
    Target->SetPosition(p);
}

void Level_Swipe::OnSwipeEnd() {
    if (!IsGaming() || m_succ) return;
    eng::Log::Info("swipe end");
    if (!Target || std::abs(Target->position().x - TargetX) >= kAtTarget) return;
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
