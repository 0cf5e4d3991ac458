#pragma once
#include <vector>

#include "engine/core/Vector.h"

namespace eng {

// Splits one closed path into convex pieces that Box2D accepts: ear clipping into
// triangles, then merging neighbours while the result stays convex and has at most
// MaxVertices corners. Polygon colliders call it when their paths change.
//
// The path may wind either way, repeat its first point at the end, and carry duplicate
// or collinear points. Holes are not supported; a self-crossing path still yields
// pieces (ear clipping forces progress), though they only approximate it. A path with
// fewer than three distinct corners or no area yields nothing.
class ConvexDecomposition {
public:
    static constexpr int MaxVertices = 8;

    // Pieces wind counter-clockwise.
    static std::vector<std::vector<Vector2>> Split(const std::vector<Vector2>& path);
    // Twice the signed area: positive for a counter-clockwise path.
    static float SignedArea2(const std::vector<Vector2>& path);
    static bool IsConvex(const std::vector<Vector2>& polygon);
};

} // namespace eng
