/*
 * Redraws the rope each frame as a row of points between its two ends, worked out in the line's
 * own frame. Start must read the authored widths first, because LateUpdate overwrites them on the
 * line and scales from the stored values.
 */
#include "game/mechanics/Rope.h"

#include <algorithm>
#include <cmath>
#include <vector>

void Rope::Start() {
    if (!Line) return;
    m_startWidth = Line->startWidth();
    m_endWidth = Line->endWidth();
}

void Rope::LateUpdate() {
    if (!Line || !From || !To) return;
    eng::Transform* frame = Line->transform();
    eng::Vector3 a = frame->InverseTransformPoint(From->position());
    eng::Vector3 b = frame->InverseTransformPoint(To->position());
    float span = eng::Vector2::Distance(a.xy(), b.xy());
    // A rope pulled to its full length hangs straight.
    float sag = Length > 0 ? Sag * std::clamp(1 - span / Length, 0.0f, 1.0f) : Sag;
    // Without sag two points are enough; otherwise at least one segment is kept, so the division
    // by n below holds for a Segments of zero or less.
    int n = Sag > 0 ? std::max(1, Segments) : 1;
    std::vector<eng::Vector3> points;
    points.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        float s = static_cast<float>(i) / static_cast<float>(n);
        eng::Vector3 p = a + (b - a) * s;
        // The factor 4s(1-s) is 0 at both ends and 1 in the middle. With Sag 1, Length 10 and a
        // span of 5, sag is 0.5, so the middle drops by 0.5 and a quarter point by 0.375.
        p.y -= sag * 4 * s * (1 - s);
        points.push_back(p);
    }
    Line->SetUseWorldSpace(false);
    Line->SetPositions(std::move(points));
    float scale = std::fabs(frame->lossyScale().x);
    Line->SetStartWidth(m_startWidth * scale);
    Line->SetEndWidth(m_endWidth * scale);
}
