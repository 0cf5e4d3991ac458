#pragma once
#include <limits>

namespace eng {

class Collider2D;

// Which colliders a query reports. A default filter filters nothing: every layer, every
// depth, triggers included (the erase levels pass such an empty filter to ask "does
// anything still overlap this target"). Overlap queries have no contact normals, so
// there is no normal-angle filter.
struct ContactFilter2D {
    bool useTriggers = true;
    bool useLayerMask = false;
    // Bit n stands for game object layer n.
    int layerMask = ~0;
    bool useDepth = false;
    // World z of the collider's object, both ends included.
    float minDepth = -std::numeric_limits<float>::infinity();
    float maxDepth = std::numeric_limits<float>::infinity();

    ContactFilter2D& SetLayerMask(int mask) {
        useLayerMask = true;
        layerMask = mask;
        return *this;
    }
    ContactFilter2D& SetDepth(float min, float max) {
        useDepth = true;
        minDepth = min;
        maxDepth = max;
        return *this;
    }
    ContactFilter2D& NoTriggers() {
        useTriggers = false;
        return *this;
    }

    bool Accepts(const Collider2D& collider) const;
};

} // namespace eng
