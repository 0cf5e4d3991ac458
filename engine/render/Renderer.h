#pragma once
#include <cstdint>

#include "engine/core/Affine2.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Rect.h"

namespace eng {

class Graphics;

// Base of everything drawn in the world. While enabled in an active object it is in the
// render system's list; each frame the main camera's visible renderers draw in order of
// sortingLayer (higher later), sortingOrder (higher later), z of the position (farther,
// that is larger z, first), then creation order. Subclasses that override OnEnable or
// OnDisable call these.
class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;
    static void Describe(TypeBuilder<Renderer>& t);

    int sortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int layer) { m_sortingLayer = layer; }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // World-space bounding box of what is drawn (a point at the position when nothing is).
    virtual Rect bounds() const = 0;
    // Whether there is anything to draw at all (a sprite, points, text, live particles).
    virtual bool HasContent() const = 0;
    // Enabled in an active object, with content, and seen by some enabled camera now.
    bool isVisible() const;

    // Called by the render system with the world-to-screen mapping of the main camera.
    virtual void Draw(Graphics& g, const Affine2& worldToScreen) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    int m_sortingLayer = 0;
    int m_sortingOrder = 0;
    uint64_t m_serial;
    int m_systemIndex = -1;
};

} // namespace eng
