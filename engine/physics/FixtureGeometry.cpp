/*
 * Turns loose points into polygons that Box2D accepts and measures placed shapes without the
 * polygon skin. MakePolygon welds near duplicates, rebuilds the outline as a convex hull and
 * refuses what is left if it is too small, so input order and winding do not matter. Distance and
 * Bounds work on finished shapes and keep no state between calls.
 */
#include "engine/physics/FixtureGeometry.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>

namespace eng {
namespace {

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Box2D welds points closer than half its linear slop; welding a little wider here
// guarantees it finds no duplicates of its own.
constexpr float WeldDistance = 0.55f * b2_linearSlop;
// Box2D asserts a polygon's area exceeds its epsilon; keep a margin above that.
constexpr float MinArea = 8.0f * b2_epsilon;

// Circles keep their radius because it is their real size; a polygon's radius is only the skin, so
// it is zeroed here.
b2DistanceProxy Proxy(const b2Shape& shape) {
    b2DistanceProxy proxy;
    proxy.Set(&shape, 0);
    if (shape.GetType() == b2Shape::e_polygon) proxy.m_radius = 0;
    return proxy;
}

} // namespace

bool FixtureGeometry::MakePolygon(const std::vector<Vector2>& points, b2PolygonShape& out) {
    std::vector<b2Vec2> pts;
    pts.reserve(b2_maxPolygonVertices);
    for (auto p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        b2Vec2 v(p.x, p.y);
        bool unique = std::none_of(pts.begin(), pts.end(), [&](b2Vec2 q) { return b2DistanceSquared(v, q) < WeldDistance * WeldDistance; });
        if (!unique) continue;
        // Tested after welding, so near duplicates do not use up the vertex limit.
        if (pts.size() == b2_maxPolygonVertices) return false;
        pts.push_back(v);
    }
    const int n = static_cast<int>(pts.size());
    if (n < 3) return false;
    std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Monotone chain: the counter-clockwise hull without collinear points.
    b2Vec2 hull[2 * b2_maxPolygonVertices];
    int h = 0;
    for (int i = 0; i < n; ++i) {
        while (h >= 2 && Cross(hull[h - 2], hull[h - 1], pts[i]) <= 0) --h;
        hull[h++] = pts[i];
    }
    // The bound lower = h + 1 stops the way back from popping the end of the lower chain. For a
    // unit square the first pass leaves 3 points, so popping starts again only at 4.
    for (int i = n - 2, lower = h + 1; i >= 0; --i) {
        while (h >= lower && Cross(hull[h - 2], hull[h - 1], pts[i]) <= 0) --h;
        hull[h++] = pts[i];
    }
    // The second pass ends on the starting point again, so the last entry is dropped: a unit
    // square gives h = 5 and count = 4.
    int count = h - 1;
    if (count < 3) return false;
    float area2 = 0;
    for (int i = 0; i < count; ++i) area2 += b2Cross(hull[i], hull[(i + 1) % count]);
    if (area2 * 0.5f <= MinArea) return false;
    out.Set(hull, count);
    return true;
}

float FixtureGeometry::Distance(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb,
                                b2Vec2* pointA, b2Vec2* pointB) {
    b2DistanceInput input;
    input.proxyA = Proxy(a);
    input.proxyB = Proxy(b);
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    // A zero count marks the cache as empty, so b2Distance starts afresh instead of reading its
    // unset fields.
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (pointA) *pointA = output.pointA;
    if (pointB) *pointB = output.pointB;
    return output.distance;
}

b2AABB FixtureGeometry::Bounds(const b2Shape& shape, const b2Transform& xf) {
    b2AABB box;
    if (shape.GetType() == b2Shape::e_circle) {
        auto& circle = static_cast<const b2CircleShape&>(shape);
        b2Vec2 c = b2Mul(xf, circle.m_p);
        box.lowerBound = {c.x - circle.m_radius, c.y - circle.m_radius};
        box.upperBound = {c.x + circle.m_radius, c.y + circle.m_radius};
        return box;
    }
    auto& poly = static_cast<const b2PolygonShape&>(shape);
    // Starts from a real vertex, not from zero, so that the box does not stretch to the world
    // origin.
    b2Vec2 lo = b2Mul(xf, poly.m_vertices[0]), hi = lo;
    for (int i = 1; i < poly.m_count; ++i) {
        b2Vec2 v = b2Mul(xf, poly.m_vertices[i]);
        lo = b2Min(lo, v);
        hi = b2Max(hi, v);
    }
    box.lowerBound = lo;
    box.upperBound = hi;
    return box;
}

} // namespace eng
