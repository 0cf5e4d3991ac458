#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/erase/Brush.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

// The drag-to-stamp eraser: while it is enabled on an active object and the primary
// pointer is held, it erases the finger's path from every destructible sprite on its
// layers. A stroke begins with one stamp of the brush at the finger; after that, at most
// once every `delayBetweenStamps` seconds of game time and only when the finger moved,
// it stamps the segment from the last stamped point to the finger, the brush stretched
// along it (Brush::stretch) so the path has no gaps. Releasing the finger, disabling the
// tool or EndStroke ends the stroke, so the next stamp begins afresh at the finger
// instead of drawing a line from where the last stroke stopped. A finger that pressed
// on blocking UI is left alone.
//
// It stamps in LateUpdate, after every Update of the frame: a level that answers the
// press in its Update (restores the picture, ends the stroke, enables this tool) has
// done so before the first stamp lands, whatever the order of components.
class StampTool : public Behaviour {
public:
    static void Describe(TypeBuilder<StampTool>& t);

    Brush brush;
    float delayBetweenStamps = 0.02f;
    // Bit n erases destructible sprites on game object layer n.
    int layers = ~0;

    // The next stamp begins a new stroke at the finger.
    void EndStroke() { m_stroking = false; }
    bool stroking() const { return m_stroking; }
    // Where the current or last stroke was last stamped, in world units.
    Vector2 lastStampPoint() const { return m_lastPoint; }

    // Stamps the segment between two screen points (pixels, origin bottom left) through
    // the world camera, or between two world points, on every destructible sprite of
    // the layers. These are commands (the tutorial's demonstrating finger rubs with
    // them), so they work whether the tool is enabled or not and leave the finger's
    // stroke alone.
    void StampScreenSegment(Vector2 screenA, Vector2 screenB);
    void StampWorldSegment(Vector2 worldA, Vector2 worldB);

    void LateUpdate() override;
    void OnDisable() override { EndStroke(); }

private:
    bool Erases(int layer) const;

    bool m_stroking = false;
    Vector2 m_lastPoint;
    float m_lastStampTime = 0;
};

} // namespace eng
