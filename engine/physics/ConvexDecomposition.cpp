/*
 * Splits a simple outline into convex polygons small enough for the physics world. Split cleans
 * the path, makes it counter-clockwise and returns it whole if it is already convex and small.
 * Otherwise EarClipper cuts it into triangles and PieceMerger joins neighbouring triangles again
 * to keep the piece count low. Both work on indices into the cleaned points, so shared corners
 * compare exactly, and both hold a reference to that vector, which must outlive them and stay
 * unchanged.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace eng {
namespace {

// Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1. The turn and inside tests
// below rest on this sign.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Tolerances follow the path's size, so that a path in pixels and one in world units
// are cleaned alike.
struct Tolerance {
    float point;  // points closer than this are one
    float turn;   // |cross| below this (times the edge lengths) is a straight line
};

// Needs at least one point. A path 200 units across merges points closer than 0.0002, while the
// turn tolerance stays fixed because it is multiplied by edge lengths where it is used.
Tolerance ToleranceFor(const std::vector<Vector2>& pts) {
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (auto p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The lower bound keeps the tolerance above zero when all points coincide.
    float scale = std::max({maxX - minX, maxY - minY, 1e-6f});
    return {scale * 1e-6f, 1e-5f};
}

// Drops non-finite points and near-duplicates first, so that the corner test below works on edges
// of real length. Returns either at least three corners or none.
std::vector<Vector2> Clean(const std::vector<Vector2>& in, const Tolerance& tol) {
    std::vector<Vector2> pts;
    pts.reserve(in.size());
    for (auto p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!pts.empty() && Vector2::Distance(pts.back(), p) <= tol.point) continue;
        pts.push_back(p);
    }
    while (pts.size() > 1 && Vector2::Distance(pts.front(), pts.back()) <= tol.point) pts.pop_back();
    // Straight runs and zero-width spikes add corners without area.
    bool changed = true;
    // Removing one corner can straighten its neighbour, so passes repeat until one removes
    // nothing.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3;) {
            size_t n = pts.size();
            Vector2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
            Vector2 e0 = cur - prev, e1 = next - cur;
            float len = e0.Length() * e1.Length();
            // The cross product is the edge lengths times the sine of the turn, so the first test
            // is on the angle alone. The second catches a spike whose two sides return to the same
            // point.
            if (std::fabs(Cross(e0, e1)) <= tol.turn * len || Vector2::Distance(prev, next) <= tol.point) {
                // The index stays put because the following corner has moved into this slot.
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    if (pts.size() < 3) pts.clear();
    return pts;
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so a corner touching a
// candidate ear's edge also blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Cuts a counter-clockwise ring into triangles by repeatedly removing a convex corner whose
// triangle contains no other corner. Five corners take two cuts, and the remaining three form the
// last triangle.
class EarClipper {
public:
    EarClipper(const std::vector<Vector2>& pts, float turnTol) : m_pts(pts), m_turnTol(turnTol) {}

    std::vector<std::vector<int>> Run() {
        std::vector<int> ring(m_pts.size());
        std::iota(ring.begin(), ring.end(), 0);
        std::vector<std::vector<int>> tris;
        size_t i = 0;
        while (ring.size() > 3) {
            bool clipped = false;
            // One full round over the ring without finding an ear means there is none.
            for (size_t tries = 0; tries < ring.size(); ++tries) {
                size_t n = ring.size();
                i %= n;
                int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
                if (IsEar(ring, a, b, c)) {
                    tris.push_back({a, b, c});
                    ring.erase(ring.begin() + static_cast<long>(i));
                    // The corner before the clipped one changed; look at it next.
                    i = (i + ring.size() - 1) % ring.size();
                    clipped = true;
                    break;
                }
                ++i;
            }
            // This also removes one corner, so each pass of the outer loop shortens the ring and
            // the loop ends.
            if (!clipped) ForceClip(ring, tris);
        }
        // After forced cuts the last three corners may be flat or clockwise, and such a triangle
        // is left out.
        if (ring.size() == 3 && Turn(ring[0], ring[1], ring[2]) > 0) tris.push_back({ring[0], ring[1], ring[2]});
        return tris;
    }

private:
    float Turn(int a, int b, int c) const { return Cross(m_pts[b] - m_pts[a], m_pts[c] - m_pts[b]); }

    // Nearly straight corners do not count, as clipping one would produce a sliver.
    bool Convex(int a, int b, int c) const {
        Vector2 e0 = m_pts[b] - m_pts[a], e1 = m_pts[c] - m_pts[b];
        return Cross(e0, e1) > m_turnTol * e0.Length() * e1.Length();
    }

    bool IsEar(const std::vector<int>& ring, int a, int b, int c) const {
        if (!Convex(a, b, c)) return false;
        Vector2 pa = m_pts[a], pb = m_pts[b], pc = m_pts[c];
        for (int k : ring) {
            if (k == a || k == b || k == c) continue;
            Vector2 p = m_pts[k];
            // A path touching itself repeats a corner; the copy does not block the ear.
            if (p == pa || p == pb || p == pc) continue;
            if (InTriangle(p, pa, pb, pc)) return false;
        }
        return true;
    }

    // No ear exists only for a degenerate or self-crossing ring. Cutting its sharpest
    // convex corner (or dropping a corner when none is convex) keeps the loop finite.
    void ForceClip(std::vector<int>& ring, std::vector<std::vector<int>>& tris) const {
        size_t n = ring.size(), best = 0;
        float bestTurn = -std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < n; ++i) {
            float t = Turn(ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]);
            if (t > bestTurn) {
                bestTurn = t;
                best = i;
            }
        }
        if (bestTurn > 0) tris.push_back({ring[(best + n - 1) % n], ring[best], ring[(best + 1) % n]});
        ring.erase(ring.begin() + static_cast<long>(best));
    }

    const std::vector<Vector2>& m_pts;
    float m_turnTol;
};

// The key is directed: 1 to 2 and 2 to 1 differ. Two counter-clockwise polygons run along their
// shared edge in opposite directions, so looking up the reversed edge finds the neighbour.
uint64_t EdgeKey(int a, int b) { return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b); }

// Hertel-Mehlhorn: drop a diagonal when the two polygons beside it form a convex one.
class PieceMerger {
public:
    PieceMerger(const std::vector<Vector2>& pts, float turnTol) : m_pts(pts), m_turnTol(turnTol) {}

    // Grows each polygon by absorbing neighbours until no merge is allowed. Triangles {0, 1, 2}
    // and {0, 2, 3} of a convex quad share the edge 2 to 0 and become {0, 1, 2, 3}. The owner map
    // must match the living polygons after every merge.
    std::vector<std::vector<int>> Run(std::vector<std::vector<int>> polys) {
        std::vector<bool> alive(polys.size(), true);
        std::unordered_map<uint64_t, int> owner;
        auto addKeys = [&](int p) {
            auto& P = polys[p];
            for (size_t e = 0; e < P.size(); ++e) owner[EdgeKey(P[e], P[(e + 1) % P.size()])] = p;
        };
        auto eraseKeys = [&](int p) {
            auto& P = polys[p];
            for (size_t e = 0; e < P.size(); ++e) owner.erase(EdgeKey(P[e], P[(e + 1) % P.size()]));
        };
        for (size_t p = 0; p < polys.size(); ++p) addKeys(static_cast<int>(p));

        for (size_t p = 0; p < polys.size(); ++p) {
            bool again = alive[p];
            while (again) {
                again = false;
                const auto& P = polys[p];
                for (size_t e = 0; e < P.size(); ++e) {
                    int a = P[e], b = P[(e + 1) % P.size()];
                    auto it = owner.find(EdgeKey(b, a));
                    if (it == owner.end()) continue;
                    int q = it->second;
                    if (q == static_cast<int>(p) || !alive[q]) continue;
                    auto merged = TryMerge(P, e, polys[q]);
                    if (!merged) continue;
                    // The old keys are derived from the corner lists, so they must go before
                    // polys[p] is overwritten.
                    eraseKeys(static_cast<int>(p));
                    eraseKeys(q);
                    polys[p] = std::move(*merged);
                    alive[q] = false;
                    addKeys(static_cast<int>(p));
                    again = true;
                    // The edge index belongs to the polygon just replaced, so the scan starts over
                    // on the merged one.
                    break;
                }
            }
        }
        std::vector<std::vector<int>> out;
        for (size_t p = 0; p < polys.size(); ++p)
            if (alive[p]) out.push_back(std::move(polys[p]));
        return out;
    }

private:
    // Unlike the ear test this accepts straight corners, since a merge may leave a corner in the
    // middle of a straight side.
    bool NotReflex(int prev, int cur, int next) const {
        Vector2 e0 = m_pts[cur] - m_pts[prev], e1 = m_pts[next] - m_pts[cur];
        return Cross(e0, e1) >= -m_turnTol * e0.Length() * e1.Length();
    }

    // P's edge e runs a -> b; Q holds the same edge as b -> a.
    std::optional<std::vector<int>> TryMerge(const std::vector<int>& P, size_t e, const std::vector<int>& Q) const {
        size_t np = P.size(), nq = Q.size();
        // The two shared corners are counted in both polygons: two triangles give 3 + 3 - 2 = 4.
        if (np + nq - 2 > static_cast<size_t>(ConvexDecomposition::MaxVertices)) return std::nullopt;
        int a = P[e], b = P[(e + 1) % np];
        size_t j = 0;
        while (j < nq && !(Q[j] == b && Q[(j + 1) % nq] == a)) ++j;
        if (j == nq) return std::nullopt;
        int beforeA = P[(e + np - 1) % np], afterB = P[(e + 2) % np];
        int afterA = Q[(j + 2) % nq], beforeB = Q[(j + nq - 1) % nq];
        // Only the ends of the removed edge get new neighbours, so the other corners need no
        // check.
        if (!NotReflex(beforeA, a, afterA) || !NotReflex(beforeB, b, afterB)) return std::nullopt;
        std::vector<int> merged;
        merged.reserve(np + nq - 2);
        // Starts at b and walks all of P round to a, then adds Q's corners after a. Q's first two
        // from j are b and a themselves, hence k starts at 2.
        for (size_t k = 0; k < np; ++k) merged.push_back(P[(e + 1 + k) % np]);
        for (size_t k = 2; k < nq; ++k) merged.push_back(Q[(j + k) % nq]);
        return merged;
    }

    const std::vector<Vector2>& m_pts;
    float m_turnTol;
};

} // namespace

// Twice the enclosed area, positive for a counter-clockwise path: a unit square gives 2 or -2.
float ConvexDecomposition::SignedArea2(const std::vector<Vector2>& path) {
    float area = 0;
    for (size_t i = 0, n = path.size(); i < n; ++i) area += Cross(path[i], path[(i + 1) % n]);
    return area;
}

// Accepts either winding, as long as all real turns go the same way. Nearly straight corners have
// no say, and a polygon made only of those is not convex.
bool ConvexDecomposition::IsConvex(const std::vector<Vector2>& polygon) {
    size_t n = polygon.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(polygon[(i + 1) % n] - polygon[i], polygon[(i + 2) % n] - polygon[(i + 1) % n]);
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

std::vector<std::vector<Vector2>> ConvexDecomposition::Split(const std::vector<Vector2>& path) {
    // Also guards ToleranceFor, which reads the first point.
    if (path.size() < 3) return {};
    Tolerance tol = ToleranceFor(path);
    std::vector<Vector2> pts = Clean(path, tol);
    if (pts.size() < 3) return {};
    float area2 = SignedArea2(pts);
    // Squaring the point tolerance gives an area threshold that scales with the path.
    if (std::fabs(area2) <= tol.point * tol.point) return {};
    // The ear test takes a left turn as convex, so a clockwise path would offer no proper ears.
    if (area2 < 0) std::reverse(pts.begin(), pts.end());

    if (pts.size() <= static_cast<size_t>(MaxVertices) && IsConvex(pts)) return {pts};

    auto tris = EarClipper(pts, tol.turn).Run();
    auto polys = PieceMerger(pts, tol.turn).Run(std::move(tris));
    std::vector<std::vector<Vector2>> out;
    out.reserve(polys.size());
    for (auto& poly : polys) {
        std::vector<Vector2> piece;
        piece.reserve(poly.size());
        // Turns the indices back into positions, keeping the counter-clockwise order.
        for (int k : poly) piece.push_back(pts[k]);
        out.push_back(std::move(piece));
    }
    return out;
}

} // namespace eng
