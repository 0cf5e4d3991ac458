#pragma once
#include <array>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Rect.h"

namespace eng {

// The transform of an interface element: a rectangle placed against its parent's
// rectangle. Units are reference pixels (720 across the screen, see Canvas); under an
// overlay canvas the world space of the tree is the screen in pixels, so world corners
// are screen points.
//
// The anchors are two points of the parent's rectangle, as fractions of it; the element's
// edges follow them, plus sizeDelta (the size beyond the anchors' span). anchoredPosition
// is where the pivot sits relative to the anchors' reference point (the anchors' span
// interpolated at the pivot). The authored values (anchors, pivot, anchoredPosition,
// sizeDelta) are the truth; the local position of the Transform base is derived from them
// and the parent's rectangle.
//
// Code that moves an element through the Transform base (a tween of the local position,
// SetPosition, SetParent keeping the world position) is honoured: the next use of the
// rectangle takes the moved position as the new anchoredPosition. A parent that changes
// size re-places its descendants at once; a canvas whose screen changed re-places its tree
// before pointer routing and before drawing.
//
// rect() is cached. Every setter of what a rectangle depends on (anchors, pivot, size,
// offsets) raises LayoutVersion(), and so does any change to the tree's shape
// (Transform::HierarchyCount); a cached rectangle older than either is computed again.
// Edits are rare next to frames, so one count for all keeps the rule simple and sure.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    static void Describe(TypeBuilder<RectTransform>& t);
    RectTransform();
    ~RectTransform() override;

    RectTransform* AsRectTransform() override { return this; }
    const RectTransform* AsRectTransform() const override { return this; }
    static uint64_t LayoutVersion() { return s_layoutVersion; }

    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);

    // Lower-left and upper-right corners relative to the anchors: offsetMin is the
    // distance of the lower-left corner from the lower-left anchor, offsetMax that of the
    // upper-right corner from the upper-right anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Makes the size along one axis this much, whatever the anchors' span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space: its pivot is at the local origin.
    Rect rect() const;
    // Corners in local space and in world space, in the order lower-left, upper-left,
    // upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen area the element covers (the bounding box of its world corners when it
    // is turned), for an element under an overlay canvas.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Re-derives the local placement of this element and every element below it now.
    // Canvases call it each frame; other code rarely needs to.
    void ForceUpdateRectTransforms();
    // The same, skipped when no transform and no rectangle changed since the last time it
    // ran on this element: what canvases call twice a frame.
    void UpdateRectTransformsIfChanged();
    // The same for every rectangle below a plain transform (a canvas's parent, a scene root).
    static void ResolveBelow(Transform& t);

    void CopyPlacementFrom(const Transform& other) override;

private:
    static void MarkLayoutChanged() { ++s_layoutVersion; }
    static inline uint64_t s_layoutVersion = 0;
    Vector2 ParentSize() const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Takes over a move made through the Transform base, then writes the local position
    // the authored values give. Placement is a cache of the authored values, so reading
    // it may refresh it.
    void Resolve() const;
    void Write();
    void ResolveChildren();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    mutable Vector2 m_anchoredPosition;
    // Zero, so an element stretched over its anchors fills them exactly unless told otherwise.
    Vector2 m_sizeDelta{0, 0};

    mutable bool m_resolved = false;
    mutable Vector2 m_writtenLocal;
    mutable Vector2 m_writtenReference;
    mutable const Transform* m_resolvedParent = nullptr;

    mutable Rect m_rect;
    mutable uint64_t m_rectLayout = ~0ull, m_rectHierarchy = ~0ull;
    uint64_t m_walkChange = ~0ull, m_walkLayout = ~0ull;
};

} // namespace eng
