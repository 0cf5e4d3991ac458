/*
 * Scrolls a content rectangle inside a viewport by dragging, coasting and springing back, and
 * converts its place to and from a fraction of the hidden length. Places are compared in the
 * viewport's local space; MoveContent alone turns a step into the content's own coordinates and
 * writes it. The cached bounds must be refreshed by UpdateBounds before CalculateOffset uses them,
 * as either rectangle may have changed since. During a drag OnDrag moves the content while
 * LateUpdate measures its speed; after the release LateUpdate carries the motion on from that
 * speed.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
// Gives a writable component, so the same loop body can serve both axes: 0 is x, anything else is
// y.
float& AlongRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled past an end by `over` is drawn past it: less and less the
// further it is pulled, never more than the view's size.
float RubberDelta(float over, float viewSize) {
    // Guards the division below. For a view of 400, a pull of 200 gives (1 - 1 / 1.275) * 400,
    // about 86, with the sign of the pull kept.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target that takes about smoothTime to settle; the
// speed carries over from frame to frame.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division finite when elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates e to the power of -x. It stays between 0 and 1 for any positive x, so a long
    // frame cannot make the spring blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float step = (speed + omega * change) * dt;
    speed = (speed - omega * step) * decay;
    float out = target + (change + step) * decay;
    // Never overshoot.
    if ((target - current > 0) == (out > target)) {
        // The test holds when the result passed the target going up, or reached or passed it going
        // down. The speed is cleared too, or the next frame would carry on beyond the target.
        out = target;
        speed = 0;
    }
    return out;
}

} // namespace

// The viewport is bound straight to its field, so a value set this way skips SetViewport; Awake
// adds the mask in that case.
void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Base<Behaviour>()
        .Field("content", &ScrollRect::m_content)
        .Field("viewport", &ScrollRect::m_viewport)
        .Property<bool>("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal)
        .Property<bool>("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical)
        .Property<MovementType>("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType)
        .Property<float>("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
        .Property<bool>("inertia", &ScrollRect::inertia, &ScrollRect::SetInertia)
        .Property<float>("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::SetDecelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

// Null when no viewport is set and the object's own transform is not a rectangle. The helpers
// below use the result unchecked, so entry points test it first.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::SetViewport(RectTransform* rt) {
    m_viewport = rt;
    if (rt && !rt->gameObject()->GetComponent<RectMask2D>()) rt->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::Awake() {
    if (RectTransform* v = viewport(); v && !v->gameObject()->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

// Under an overlay canvas screen points are world points, so no camera is involved.
Vector2 ScrollRect::LocalPoint(Vector2 screen) const { return viewport()->InverseTransformPoint(Vector3(screen)).xy(); }

Vector2 ScrollRect::ContentPosition() const {
    RectTransform* c = m_content.Get();
    // Called for its effect, not its result: reading it may refresh the placement (see
    // RectTransform), which position() relies on.
    c->anchoredPosition();
    return viewport()->InverseTransformPoint(c->position()).xy();
}

void ScrollRect::SetContentPosition(Vector2 position) {
    Vector2 delta = position - ContentPosition();
    if (!m_horizontal) delta.x = 0;
    if (!m_vertical) delta.y = 0;
    MoveContent(delta);
}

void ScrollRect::MoveContent(Vector2 delta) {
    // A zero step leaves listeners alone, so content at rest raises no events.
    if (delta == Vector2{}) return;
    RectTransform* c = m_content.Get();
    // From the viewport's space into the space the content's anchoredPosition lives in.
    Vector2 world = viewport()->LocalToWorld().ApplyVector(delta);
    // Converted as a vector, so only rotation and scale count: under a parent scaled by 2, a world
    // step of 10 becomes 5.
    Vector2 local = c->parent() ? c->parent()->WorldToLocal().ApplyVector(world) : world;
    c->SetAnchoredPosition(c->anchoredPosition() + local);
    // Working out the positions recomputes the bounds once per axis, so it is skipped when nobody
    // listens.
    if (!onValueChanged.bindings().empty() || onValueChanged.listenerCount() > 0)
        onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewport();
    RectTransform* c = m_content.Get();
    m_viewBounds = view->rect();
    auto corners = c->GetWorldCorners();
    Vector2 first = view->InverseTransformPoint(corners[0]).xy();
    // Starts at a real corner; a default rectangle could pull the origin into the box.
    // Encapsulating all corners also handles turned or scaled content.
    Rect bounds{first.x, first.y, 0, 0};
    for (auto& corner : corners) bounds = bounds.Encapsulate(view->InverseTransformPoint(corner).xy());
    // Content smaller than the view behaves as if it filled it, placed by its pivot (a
    // short list anchored at the top stays at the top).
    Vector2 size = bounds.size(), centre = bounds.center(), pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Example: content 100 high with its pivot at the top, in a view of 400, has an excess of
        // 300. The centre moves down by 150 and the size becomes 400, so the top edge stays where
        // it was.
        float excess = Along(m_viewBounds.size(), axis) - Along(size, axis);
        if (excess <= 0) continue;
        AlongRef(centre, axis) -= excess * (Along(pivot, axis) - 0.5f);
        AlongRef(size, axis) = Along(m_viewBounds.size(), axis);
    }
    m_contentBounds = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// The correction that brings the content back within its ends after a step of delta; zero when it
// already is. With the view from 0 to 400 and content from 50 to 650, x is -50. UpdateBounds makes
// content at least as large as the view, so gaps at both ends do not compete.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    Vector2 min = m_contentBounds.min() + delta, max = m_contentBounds.max() + delta;
    Vector2 vmin = m_viewBounds.min(), vmax = m_viewBounds.max();
    if (m_horizontal) {
        if (min.x > vmin.x) offset.x = vmin.x - min.x;
        else if (max.x < vmax.x) offset.x = vmax.x - max.x;
    }
    if (m_vertical) {
        if (max.y < vmax.y) offset.y = vmax.y - max.y;
        else if (min.y > vmin.y) offset.y = vmin.y - min.y;
    }
    return offset;
}

// Drops the old speed, so it neither continues under the finger nor blends into the speed of the
// new drag.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!m_content || !viewport()) return;
    UpdateBounds();
    m_pointerStart = LocalPoint(e.position);
    m_contentStart = ContentPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!m_dragging || !m_content) return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so the rubber effect
    // does not build up from one event to the next.
    Vector2 position = m_contentStart + (LocalPoint(e.position) - m_pointerStart);
    Vector2 current = ContentPosition();
    Vector2 offset = CalculateOffset(position - current);
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        // The position was just put back at the end; this lets it out again by the damped amount.
        // In a view of 400, a pull 200 past the end shows as about 86.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.height);
    }
    SetContentPosition(position);
}

// The speed is kept, for LateUpdate to coast with.
void ScrollRect::OnEndDrag(const PointerEventData&) { m_dragging = false; }

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
    // Otherwise a drag after enabling again could take the distance moved meanwhile for one
    // frame's motion.
    m_hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    if (!m_content || !viewport()) return;
    float dt = Time::unscaledDeltaTime();
    // The speed measured below divides by dt.
    if (dt <= 0) return;
    UpdateBounds();
    Vector2 offset = CalculateOffset({});
    Vector2 position = ContentPosition();
    if (!m_dragging && (offset != Vector2{} || m_velocity != Vector2{})) {
        Vector2 next = position;
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? m_horizontal : m_vertical)) {
                AlongRef(m_velocity, axis) = 0;
                continue;
            }
            float& speed = AlongRef(m_velocity, axis);
            if (m_movementType == MovementType::Elastic && Along(offset, axis) != 0) {
                // Past an end the spring takes over from coasting but starts with the current
                // speed, so the motion does not jerk.
                AlongRef(next, axis) = SmoothDamp(Along(position, axis), Along(position, axis) + Along(offset, axis), speed, m_elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (m_inertia) {
                // The power makes slowing independent of the frame rate: at 0.135, a speed of 1000
                // is 135 after one second, however many frames that took.
                speed *= std::pow(m_decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                AlongRef(next, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            // Tests the planned step before it is made, so clamped content stops exactly at the
            // end and loses its speed on that axis.
            Vector2 clamp = CalculateOffset(next - position);
            next += clamp;
            if (clamp.x != 0) m_velocity.x = 0;
            if (clamp.y != 0) m_velocity.y = 0;
        }
        SetContentPosition(next);
        position = ContentPosition();
    }
    if (m_dragging && m_inertia && m_hasPrevious) {
        // Blends towards the measured speed, by about a sixth per frame at 60 frames a second.
        // This evens out jitter, and a finger held still before the release lets the speed die
        // away.
        Vector2 measured = (position - m_previousPosition) / dt;
        m_velocity = Vector2::Lerp(m_velocity, measured, std::min(1.0f, dt * 10));
    }
    m_previousPosition = position;
    m_hasPrevious = true;
}

float ScrollRect::NormalizedPosition(int axis) {
    if (!m_content || !viewport()) return 0;
    UpdateBounds();
    float contentSize = Along(m_contentBounds.size(), axis), viewSize = Along(m_viewBounds.size(), axis);
    float contentMin = Along(m_contentBounds.min(), axis), viewMin = Along(m_viewBounds.min(), axis);
    // Nothing is hidden, so the division below would be by about zero; the answer is just one end
    // or the other.
    if (contentSize <= viewSize + 0.001f) return viewMin > contentMin ? 1.0f : 0.0f;
    // With content of 1000 in a view of 400, a content bottom 600 below the view's gives 600 / 600
    // = 1. Content pulled past an end gives values outside 0 to 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// The inverse of NormalizedPosition: with 600 hidden, 0.5 puts the content's bottom 300 below the
// view's. The value is not limited, the step also works on an axis closed to dragging, and the
// current speed is kept.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!m_content || !viewport()) return;
    UpdateBounds();
    float hidden = Along(m_contentBounds.size(), axis) - Along(m_viewBounds.size(), axis);
    float wantedMin = Along(m_viewBounds.min(), axis) - value * hidden;
    Vector2 delta;
    AlongRef(delta, axis) = wantedMin - Along(m_contentBounds.min(), axis);
    MoveContent(delta);
}

float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

} // namespace eng
