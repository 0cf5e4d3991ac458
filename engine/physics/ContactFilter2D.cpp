/*
 * Applies each enabled test in turn and rejects a collider at the first failure.
 */
#include "engine/physics/ContactFilter2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace eng {

bool ContactFilter2D::Accepts(const Collider2D& collider) const {
    if (!useTriggers && collider.isTrigger()) return false;
    if (useLayerMask) {
        int layer = collider.gameObject()->layer();
        // The range check keeps the shift defined; layer 3 passes a mask of 8.
        if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u)) return false;
    }
    if (useDepth) {
        float z = collider.transform()->position().z;
        if (z < minDepth || z > maxDepth) return false;
    }
    return true;
}

} // namespace eng
