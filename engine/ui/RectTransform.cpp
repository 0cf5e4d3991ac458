#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

} // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Base<Transform>()
        .Property<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property<Vector2>("pivot", &RectTransform::pivot, &RectTransform::SetPivot);
}

RectTransform::RectTransform() { MarkLayoutChanged(); }

RectTransform::~RectTransform() { MarkLayoutChanged(); }

Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = parent() ? parent()->AsRectTransform() : nullptr;
    return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parent() ? parent()->AsRectTransform() : nullptr;
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (m_rectLayout == s_layoutVersion && m_rectHierarchy == HierarchyCount()) return m_rect;
    Vector2 size = Mul(ParentSize(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    Vector2 min = -Mul(m_pivot, size);
    m_rect = {min.x, min.y, size.x, size.y};
    m_rectLayout = s_layoutVersion;
    m_rectHierarchy = HierarchyCount();
    return m_rect;
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    return pr.min() + Mul(pr.size(), LerpV(m_anchorMin, m_anchorMax, m_pivot));
}

void RectTransform::Resolve() const {
    Vector2 local = localPosition().xy();
    Vector2 reference = AnchorReference();
    const Transform* p = parent();
    // A new element that was never placed starts at its anchors (anchoredPosition 0),
    // whatever its parent's rectangle; one placed through the Transform keeps its place.
    if (!m_resolved) m_anchoredPosition = local == Vector2::Zero() ? Vector2::Zero() : local - reference;
    else if (local != m_writtenLocal)
        // Moved through the Transform base. Under the same parent the move is relative to
        // the reference it was made against; under a new parent (SetParent keeping the
        // world position) it is where the element now is in that parent.
        m_anchoredPosition = local - (p == m_resolvedParent ? m_writtenReference : reference);
    Vector2 wanted = reference + m_anchoredPosition;
    if (wanted != local) {
        auto* self = const_cast<RectTransform*>(this);
        self->SetLocalPosition({wanted.x, wanted.y, localPosition().z});
    }
    m_writtenLocal = wanted;
    m_writtenReference = reference;
    m_resolvedParent = p;
    m_resolved = true;
}

void RectTransform::Write() {
    m_resolved = true;
    m_resolvedParent = parent();
    Vector2 reference = AnchorReference();
    Vector2 wanted = reference + m_anchoredPosition;
    if (wanted != localPosition().xy()) SetLocalPosition({wanted.x, wanted.y, localPosition().z});
    m_writtenLocal = wanted;
    m_writtenReference = reference;
}

void RectTransform::ResolveChildren() { ResolveBelow(*this); }

void RectTransform::ResolveBelow(Transform& t) {
    for (Transform* c : t.children()) {
        if (RectTransform* rt = c->AsRectTransform()) rt->ForceUpdateRectTransforms();
        // A plain transform in between gives its children a zero-size parent rectangle,
        // but its own children may still be rectangles.
        else ResolveBelow(*c);
    }
}

void RectTransform::ForceUpdateRectTransforms() {
    Resolve();
    ResolveBelow(*this);
}

// Placement depends only on local positions, the tree and the rectangles: with neither
// count moved since the last walk, a walk would change nothing. The walk itself may move
// elements, so the counts are taken after it.
void RectTransform::UpdateRectTransformsIfChanged() {
    if (m_walkChange == ChangeCount() && m_walkLayout == s_layoutVersion) return;
    ForceUpdateRectTransforms();
    m_walkChange = ChangeCount();
    m_walkLayout = s_layoutVersion;
}

Vector2 RectTransform::anchoredPosition() const {
    Resolve();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Resolve();
    if (v == m_anchoredPosition) return;
    m_anchoredPosition = v;
    Write();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Resolve();
    if (v == m_anchorMin) return;
    m_anchorMin = v;
    MarkLayoutChanged();
    Write();
    ResolveChildren();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Resolve();
    if (v == m_anchorMax) return;
    m_anchorMax = v;
    MarkLayoutChanged();
    Write();
    ResolveChildren();
}

void RectTransform::SetPivot(Vector2 v) {
    Resolve();
    if (v == m_pivot) return;
    m_pivot = v;
    MarkLayoutChanged();
    Write();
    ResolveChildren();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Resolve();
    if (v == m_sizeDelta) return;
    m_sizeDelta = v;
    MarkLayoutChanged();
    Write();
    ResolveChildren();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(m_sizeDelta, m_pivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(m_sizeDelta, Vector2::One() - m_pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 shift = v - offsetMin();
    if (shift == Vector2{}) return;
    m_sizeDelta -= shift;
    m_anchoredPosition += Mul(shift, Vector2::One() - m_pivot);
    MarkLayoutChanged();
    Write();
    ResolveChildren();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 shift = v - offsetMax();
    if (shift == Vector2{}) return;
    m_sizeDelta += shift;
    m_anchoredPosition += Mul(shift, m_pivot);
    MarkLayoutChanged();
    Write();
    ResolveChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 span = Mul(ParentSize(), m_anchorMax - m_anchorMin);
    Vector2 delta = m_sizeDelta;
    if (axis == Axis::Horizontal) delta.x = size - span.x;
    else delta.y = size - span.y;
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin()}, Vector3{r.xMin(), r.yMax()}, Vector3{r.xMax(), r.yMax()}, Vector3{r.xMax(), r.yMin()}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Resolve();
    Affine2 m = LocalToWorld();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (auto& c : corners) c = Vector3(m.Apply(c.xy()));
    return corners;
}

Rect RectTransform::screenRect() const {
    auto corners = GetWorldCorners();
    Rect r{corners[0].x, corners[0].y, 0, 0};
    for (auto& c : corners) r = r.Encapsulate(c.xy());
    return r;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Resolve();
    Affine2 m = LocalToWorld();
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    return rect().Contains(m.Inverse().Apply(screen));
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    Transform::CopyPlacementFrom(other);
    // The parent is linked after this call; the first use derives anchoredPosition from
    // the copied position against it.
    m_resolved = false;
    MarkLayoutChanged();
}

} // namespace eng
