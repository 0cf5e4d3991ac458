#pragma once
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_shape.h>

#include "engine/core/Vector.h"

namespace eng {

// Box2D shape helpers for the physics world. Queries leave out the thin skin Box2D puts
// around polygons for stable contacts, so that "touching" means touching and two boxes a
// hair apart do not count as overlapping.
class FixtureGeometry {
public:
    // Gaps at or below this count as overlap.
    static constexpr float TouchDistance = 1e-5f;

    // False when the points are too close together or too flat for Box2D (which would
    // otherwise assert or substitute a unit box); the caller then leaves the piece out.
    static bool MakePolygon(const std::vector<Vector2>& points, b2PolygonShape& out);
    // Gap between two shapes placed by their transforms, 0 when they overlap, with the
    // nearest points of each.
    static float Distance(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb,
                          b2Vec2* pointA = nullptr, b2Vec2* pointB = nullptr);
    // Tight world box of a shape (no skin).
    static b2AABB Bounds(const b2Shape& shape, const b2Transform& xf);
};

} // namespace eng
