/*
 * Turns the pointer's press, hold and release into a list of points in the line's coordinates, and
 * hands the whole list to the line after each addition. Listeners are called after the point is
 * stored, so they can read the newest one from Points. The size tests work on the same list, so
 * they must be asked before Clear empties it.
 */
#include "game/mechanics/Pencil.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/mechanics/FingerPoint.h"

eng::Vector2 Pencil::Extent() const {
    if (Points.empty()) return {0, 0};
    auto [minX, maxX] = std::minmax_element(Points.begin(), Points.end(), [](auto& a, auto& b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(Points.begin(), Points.end(), [](auto& a, auto& b) { return a.y < b.y; });
    return {maxX->x - minX->x, maxY->y - minY->y};
}

bool Pencil::IsDraw() const {
    eng::Vector2 e = Extent();
    return e.x > 1 || e.y > 1;
}

bool Pencil::IsStroke() const {
    eng::Vector2 e = Extent();
    return e.x > MinStrokeSize || e.y > MinStrokeSize;
}

void Pencil::Clear() {
    if (Line) Line->SetPositionCount(0);
    Points.clear();
}

eng::Vector3 Pencil::ToWorldPos(eng::Vector3 p) const { return Line ? Line->transform()->TransformPoint(p) : p; }

void Pencil::Start() { Points.clear(); }

void Pencil::AddPoint(eng::Vector3 p) {
    Points.push_back(p);
    Line->SetPositions(Points);
}

void Pencil::Update() {
    if (!Enable) return;
    if (!Line) {
        if (!m_warnedNoLine) eng::Log::Error("Pencil on '", gameObject()->name(), "' has no Line to draw on; strokes are not recorded");
        // Set on the first miss, so a pencil without a line logs once instead of every frame.
        m_warnedNoLine = true;
        return;
    }
    eng::Vector3 p = Line->transform()->InverseTransformPoint(FingerWorldPoint());
    if (eng::Input::GetMouseButtonDown(0)) {
        Clear();
        AddPoint(p);
    } else if (eng::Input::GetMouseButton(0)) {
        // The list can be empty here when the pencil was enabled, or the stroke cleared, while the
        // finger was already down; such a hold adds nothing until the next press.
        if (!Points.empty() && eng::Vector3::Distance(p, Points.back()) > LineSeg) {
            AddPoint(p);
            onDrawing.Invoke();
        }
    } else if (eng::Input::GetMouseButtonUp(0)) {
        // Added whatever its distance from the last point, so a tap leaves two points, the press
        // and the release.
        AddPoint(p);
        onDrawing.Invoke();
        onDrawEnd.Invoke();
    }
}
