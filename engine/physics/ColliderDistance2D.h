#pragma once
#include "engine/core/Vector.h"

namespace eng {

// Result of Collider2D::Distance. `distance` is the gap between the two shapes, 0 when
// they overlap (no penetration depth is computed: the game only asks whether they do).
// pointA lies on the first collider and pointB on the second; normal points from A to B
// (zero when they overlap).
struct ColliderDistance2D {
    float distance = 0;
    bool isOverlapped = false;
    // False when either collider is disabled, inactive or has no shape (zero size).
    bool isValid = false;
    Vector2 pointA, pointB;
    Vector2 normal;
};

} // namespace eng
