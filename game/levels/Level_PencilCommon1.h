#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/mechanics/DrawMode.h"
#include "game/mechanics/Level_EraseDrawBase.h"

// The common pencil level: the answer is drawn, and each finished stroke is judged by
// Mode. A right stroke wins (the success animation's closing event reports the win), a
// wrong one just vanishes. The game flow selects the pencil and hides the tool buttons
// once the level is on screen; rubbing with the eraser, should it be selected, earns the
// wrong mark.
//
// In StartToEnd mode a Walker, when set, walks the drawn line once it wins: from its end at
// StartPos to its end at EndPos, whichever way it was drawn, at WalkSpeed units of its parent
// (the level) a second, facing the way it goes; the line stays on screen until the walk is over, and the
// success animation follows.
//
// NeedInArea and Area1 are authored but never change a verdict, and StartToEndInArea
// accepts no stroke: a stroke bound to an area on its way from start to end cannot be
// asked for with these modes.
class Level_PencilCommon1 : public Level_EraseDrawBase {
public:
    LevelTool FixedTool() const override { return LevelTool::Pencil; }
    DrawMode Mode = DrawMode::StartToEnd;
    eng::Ref<eng::Collider2D> StartPos;
    eng::Ref<eng::Collider2D> EndPos;
    bool NeedInArea = false;
    eng::Ref<eng::Collider2D> Area1;
    eng::Ref<eng::Collider2D> Area;
    // DrawSize and LinkCheckDist are in the level's own units, the ones it is authored in,
    // not in world units: the game scales each level to fit the window, and a stroke must
    // be judged alike on every screen.
    eng::Vector2 DrawSize{0.3f, 0.3f};
    // Strokes that fit one of these set the animator boolean extra<i> (ClosedInArea).
    std::vector<eng::Ref<eng::Collider2D>> ExtraAreas;
    std::vector<eng::Ref<eng::Transform>> LinkPoints;
    float LinkCheckDist = 0.15f;
    // Reference pixels.
    float DistToShowEraserWrong = 20;
    eng::Ref<eng::Transform> Walker;
    float WalkSpeed = 3.5f;

    // The way the walker goes, in world units: empty until a winning stroke with a walker.
    const std::vector<eng::Vector2>& WalkPath() const { return m_walkPath; }

    // Bound to the pencil's events; only the end of a stroke is judged.
    void OnDrawing() {}
    void OnDrawEnd();

    // Sets "succ" on Anim; the animation's closing event calls OnSuccAnimFinish.
    eng::Routine OnSucc() override;
    void OnSuccAnimFinish() override;

    void Start() override;
    // Measures eraser strokes in place of the eraser cursor.
    void Update() override;

    static void Describe(eng::TypeBuilder<Level_PencilCommon1>& t) {
        t.Base<Level_EraseDrawBase>()
            .Field("Mode", &Level_PencilCommon1::Mode)
            .Field("StartPos", &Level_PencilCommon1::StartPos)
            .Field("EndPos", &Level_PencilCommon1::EndPos)
            .Field("NeedInArea", &Level_PencilCommon1::NeedInArea)
            .Field("Area1", &Level_PencilCommon1::Area1)
            .Field("Area", &Level_PencilCommon1::Area)
            .Field("DrawSize", &Level_PencilCommon1::DrawSize)
            .Field("ExtraAreas", &Level_PencilCommon1::ExtraAreas)
            .Field("LinkPoints", &Level_PencilCommon1::LinkPoints)
            .Field("LinkCheckDist", &Level_PencilCommon1::LinkCheckDist)
            .Field("DistToShowEraserWrong", &Level_PencilCommon1::DistToShowEraserWrong)
            .Field("Walker", &Level_PencilCommon1::Walker)
            .Field("WalkSpeed", &Level_PencilCommon1::WalkSpeed)
            .Method("OnDrawing", &Level_PencilCommon1::OnDrawing)
            .Method("OnDrawEnd", &Level_PencilCommon1::OnDrawEnd);
    }

private:
    // A finished stroke in world coordinates (for the colliders) and in the level's own,
    // which is what DrawSize and LinkCheckDist are measured in.
    struct Stroke {
        std::vector<eng::Vector2> world;
        std::vector<eng::Vector2> level;
    };
    bool IsRightStroke(const Stroke& stroke);
    bool FitsArea(const Stroke& stroke, const eng::Collider2D* area) const;
    bool ReachesBothEnds(const std::vector<eng::Vector2>& world) const;
    bool LinksAllPoints(const std::vector<eng::Vector2>& level) const;
    std::vector<eng::Vector2> PathFromStartToEnd(const std::vector<eng::Vector2>& world) const;
    eng::Routine Walk();

    std::vector<eng::Vector2> m_walkPath;

    float m_eraserLength = 0;
    eng::Vector2 m_lastEraserPos;
};
