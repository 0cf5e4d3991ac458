#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"

namespace eng {

// A polyline drawn as one strip of quads that share their corners, so joints have no
// gaps (sharp turns are mitred up to twice the half width, then cut off). Positions are
// in the object's own coordinates (its transform moves, turns and scales the line)
// unless useWorldSpace is set; widths are world units. Width and colour change along
// the line from start to end by the distance covered.
class LineRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    // Out-of-range indices are logged and ignored.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    const std::vector<Vector3>& positions() const { return m_positions; }

    float startWidth() const { return m_startWidth; }
    void SetStartWidth(float w) { m_startWidth = w; }
    float endWidth() const { return m_endWidth; }
    void SetEndWidth(float w) { m_endWidth = w; }
    void SetWidth(float w) { m_startWidth = m_endWidth = w; }
    Color startColor() const { return m_startColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    Color endColor() const { return m_endColor; }
    void SetEndColor(Color c) { m_endColor = c; }
    void SetColor(Color c) { m_startColor = m_endColor = c; }
    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool on) { m_useWorldSpace = on; }
    // Joins the last point back to the first.
    bool loop() const { return m_loop; }
    void SetLoop(bool on) { m_loop = on; }

    // The points in world space.
    std::vector<Vector2> WorldPoints() const;

    Rect bounds() const override;
    bool HasContent() const override { return m_positions.size() >= 2; }
    void Draw(Graphics& g, const Affine2& worldToScreen) override;

private:
    std::vector<Vector3> m_positions;
    float m_startWidth = 0.1f;
    float m_endWidth = 0.1f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    bool m_useWorldSpace = false;
    bool m_loop = false;
};

} // namespace eng
