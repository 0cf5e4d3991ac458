#pragma once
#include <vector>

#include "engine/core/Vector.h"

namespace eng {

// One convex part of a collider in its body's frame, as a collider kind hands it to the
// physics world: a circle when `points` is empty, else a convex polygon of at most eight
// corners in either winding.
struct ColliderPiece {
    Vector2 center;
    float radius = 0;
    std::vector<Vector2> points;
};

} // namespace eng
