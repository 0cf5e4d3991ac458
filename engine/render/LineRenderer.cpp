/*
 * Builds a triangle strip around a list of points and hands it to Graphics in one call.
 * WorldPoints gives both bounds and Draw the points in world space, so culling and drawing agree
 * on where the line is. Draw drops repeated points, measures the distance along the line, places
 * two vertices at each joint and connects neighbouring pairs. Widths are applied in world space
 * before the screen matrix, so the object's own scale does not thicken the line.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"

namespace eng {
namespace {
// Longest allowed joint offset, in half widths. Draw and bounds both use it, so a change here
// keeps the bounds large enough for the joints.
constexpr float MiterLimit = 2.0f;
// A quarter turn counterclockwise: (1, 0) becomes (0, 1), the left side of the direction of
// travel.
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }
} // namespace

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Base<Renderer>()
        .Field("positions", &LineRenderer::m_positions)
        .Field("startWidth", &LineRenderer::m_startWidth)
        .Field("endWidth", &LineRenderer::m_endWidth)
        .Field("startColor", &LineRenderer::m_startColor)
        .Field("endColor", &LineRenderer::m_endColor)
        .Field("useWorldSpace", &LineRenderer::m_useWorldSpace)
        .Field("loop", &LineRenderer::m_loop);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Warning("LineRenderer '", name(), "': position count ", count, " is read as 0");
        count = 0;
    }
    m_positions.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer '", name(), "': position ", index, " is outside its ", positionCount(), " positions");
        return;
    }
    m_positions[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index is not logged here; the caller just gets a default Vector3.
    if (index < 0 || index >= positionCount()) return {};
    return m_positions[index];
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(m_positions.size());
    // World-space points go through the identity matrix. Either way z is dropped.
    Affine2 m = m_useWorldSpace ? Affine2{} : transform()->LocalToWorld();
    for (auto& p : m_positions) out.push_back(m.Apply(p.xy()));
    return out;
}

Rect LineRenderer::bounds() const {
    auto pts = WorldPoints();
    if (pts.empty()) {
        Vector3 p = transform()->position();
        return {p.x, p.y, 0, 0};
    }
    Rect r{pts[0].x, pts[0].y, 0, 0};
    for (auto& p : pts) r = r.Encapsulate(p);
    // Pads by the farthest a joint can reach: widths 0.1 and 0.3 give 0.3 * 0.5 * 2 = 0.3. The
    // absolute values keep a negative width from shrinking the rectangle.
    float pad = std::max(std::fabs(m_startWidth), std::fabs(m_endWidth)) * 0.5f * MiterLimit;
    return {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

void LineRenderer::Draw(Graphics& g, const Affine2& worldToScreen) {
    // Repeated points give no direction; the strip skips them.
    std::vector<Vector2> pts;
    for (auto& p : WorldPoints())
        if (pts.empty() || (p - pts.back()).SqrLength() > 1e-12f) pts.push_back(p);
    bool loop = m_loop && pts.size() >= 3;
    // A loop whose last point repeats the first would otherwise close with a segment of no length
    // and no direction.
    if (loop && (pts.front() - pts.back()).SqrLength() <= 1e-12f) pts.pop_back();
    size_t n = pts.size();
    if (n < 2) return;

    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
    // The closing segment counts towards a loop's length: a unit square has total 4, and its last
    // corner sits at t = 0.75.
    float total = along[n - 1] + (loop ? Vector2::Distance(pts[n - 1], pts[0]) : 0.0f);

    std::vector<Vertex> verts;
    verts.reserve(n * 2 + 2);
    auto addJoint = [&](size_t i, float t) {
        Vector2 p = pts[i];
        bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
        Vector2 dPrev = hasPrev ? (p - pts[(i + n - 1) % n]).Normalized() : Vector2{};
        Vector2 dNext = hasNext ? (pts[(i + 1) % n] - p).Normalized() : Vector2{};
        // An open end has one neighbour, so it borrows that segment's direction and is cut square.
        if (!hasPrev) dPrev = dNext;
        if (!hasNext) dNext = dPrev;
        Vector2 nPrev = Perp(dPrev), nNext = Perp(dNext);
        Vector2 miter = (nPrev + nNext).Normalized();
        if (miter.SqrLength() < 0.5f) miter = nNext;  // a full turn back: square it off
        float half = Mathf::LerpUnclamped(m_startWidth, m_endWidth, t) * 0.5f;
        // Dividing by the cosine keeps the strip's width constant through a turn: at 90 degrees it
        // is about 0.707, so the offset is 1.41 half widths. The floor of 0.5 takes over for turns
        // sharper than 120 degrees.
        float cosine = std::max(Vector2::Dot(miter, nNext), 1.0f / MiterLimit);
        Vector2 offset = miter * (half / cosine);
        Color c = Color::Lerp(m_startColor, m_endColor, t);
        verts.push_back({worldToScreen.Apply(p + offset), {0, 1}, c});
        verts.push_back({worldToScreen.Apply(p - offset), {0, 0}, c});
    };
    for (size_t i = 0; i < n; ++i) addJoint(i, total > 0 ? along[i] / total : 0.0f);
    // The first point is added again with t = 1, so the closing segment ends in the end width and
    // colour instead of jumping back to the start values.
    if (loop) addJoint(0, 1.0f);

    std::vector<int> idx;
    int joints = static_cast<int>(verts.size() / 2);
    idx.reserve(static_cast<size_t>(joints) * 6);
    for (int i = 0; i + 1 < joints; ++i) {
        // Joint i owns vertices 2i (left) and 2i + 1 (right), so each quad shares two vertices
        // with the next.
        int a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        idx.insert(idx.end(), {a, b, d, a, d, c});
    }
    g.DrawGeometry(nullptr, verts, idx);
}

} // namespace eng
