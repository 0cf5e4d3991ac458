#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

// Records one stroke of the finger and shows it on the line. Points are in the line's own
// coordinates (its transform places the stroke), so the line must not draw in world space.
//
// Each frame while enabled: a press starts a new stroke wherever it lands (nothing is
// raised); while held, a point is added once the finger is farther than LineSeg from the
// last one, then onDrawing; the release always adds the finger's point, then onDrawing
// and onDrawEnd. The stroke stays on screen until a listener clears it.
class Pencil : public eng::Behaviour {
public:
    bool Enable = false;
    eng::Ref<eng::LineRenderer> Line;
    float LineSeg = 0.1f;
    eng::Event<> onDrawing;
    eng::Event<> onDrawEnd;
    std::vector<eng::Vector3> Points;

    void SetEnable(bool b) { Enable = b; }
    // A drawing, not a tap or a short scribble: the box around the points is wider or
    // taller than one unit.
    bool IsDraw() const;
    // More than a tap: the box around the points is wider or taller than MinStrokeSize,
    // about the size of a small mark drawn on purpose.
    bool IsStroke() const;
    static constexpr float MinStrokeSize = 0.4f;
    // The width and height of the box around the points, in the line's coordinates.
    eng::Vector2 Extent() const;
    void Clear();
    eng::Vector3 ToWorldPos(eng::Vector3 p) const;

    void Start() override;
    void Update() override;

    static void Describe(eng::TypeBuilder<Pencil>& t) {
        t.Base<eng::Behaviour>()
            .Field("Enable", &Pencil::Enable)
            .Field("Line", &Pencil::Line)
            .Field("LineSeg", &Pencil::LineSeg)
            .Field("onDrawing", &Pencil::onDrawing)
            .Field("onDrawEnd", &Pencil::onDrawEnd)
            .Field("Points", &Pencil::Points)
            .Method("SetEnable", &Pencil::SetEnable)
            .Method("Clear", &Pencil::Clear);
    }

private:
    void AddPoint(eng::Vector3 p);
    bool m_warnedNoLine = false;
};
