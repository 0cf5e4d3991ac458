#include "game/mechanics/DragMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelHost.h"

namespace {

constexpr float kMovedDistance = 0.01f;
constexpr float kClickDistance = 0.1f;
constexpr float kGlideBackDelay = 0.03f;
constexpr const char* kGlideBackRoutine = "GlideBack";

} // namespace

void DragMove::Start() {
    m_initPos = transform()->position();
    if (!CanOutScreen) NarrowBoundsToCamera();
}

void DragMove::NarrowBoundsToCamera() {
    LevelHost* host = LevelHost::Current();
    eng::Camera* cam = host ? host->LevelCamera() : nullptr;
    if (!cam) cam = eng::Camera::main();
    if (!cam) return;
    float h = cam->orthographicSize();
    float w = h * cam->aspect();
    eng::Vector3 c = cam->transform()->position();
    minX = std::max(minX, c.x - w);
    maxX = std::min(maxX, c.x + w);
    minY = std::max(minY, c.y - h);
    maxY = std::min(maxY, c.y + h);
}

void DragMove::OnPointerDown(const eng::PointerEventData& e) {
    // A glide still due or running from the last release would pull the object away
    // from the finger that has just taken it again.
    StopRoutine(kGlideBackRoutine);
    m_glide.Kill();
    m_startPos = transform()->position();
    m_startMousePos = e.worldPosition;
    m_draged = false;
    m_mouseMoved = false;
    onPress.Invoke(transform());
}

void DragMove::OnDrag(const eng::PointerEventData& e) {
    eng::Vector3 d = e.worldPosition - m_startMousePos;
    d.z = 0;
    // Recomputed every frame: a finger back at its press point has not moved.
    m_mouseMoved = d.Length() > kMovedDistance;
    if (!EnableDrag) return;
    m_draged = m_mouseMoved;
    if (!moveX) d.x = 0;
    if (!moveY) d.y = 0;
    d = d * DragMoveSpeed;
    eng::Vector3 p = m_startPos + d;
    p.x = std::clamp(p.x, minX, std::max(minX, maxX));
    p.y = std::clamp(p.y, minY, std::max(minY, maxY));
    p.z = m_startPos.z;
    transform()->SetPosition(p);
    onDrag.Invoke(d.xy());
}

void DragMove::OnPointerUp(const eng::PointerEventData& e) {
    if (EnableDrag) onDrop.Invoke(transform());
    if (!m_draged && eng::Vector2::Distance(e.worldPosition.xy(), m_startMousePos.xy()) < kClickDistance)
        onClick.Invoke(transform());
    if (m_mouseMoved) onDragEnd.Invoke(transform());
    m_draged = false;
    m_mouseMoved = false;
    onRelease.Invoke(transform());
    // A drop handler may have put the object away; then there is nothing to glide back.
    if (gameObject()->activeInHierarchy()) StartRoutine(GlideBackLater(), kGlideBackRoutine);
}

eng::Routine DragMove::GlideBackLater() {
    co_await eng::WaitSeconds(kGlideBackDelay);
    if (MoveBack) m_glide = eng::Tweens::Move(transform(), m_initPos, MoveBackTime);
}
