#pragma once
#include "engine/core/Vector.h"

namespace eng {

class Collider2D;

// The nearest collider a ray met; empty (no collider) when it met none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    // Part of the ray's length at which the hit lies, 0 to 1.
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

} // namespace eng
