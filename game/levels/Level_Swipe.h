#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "game/core/Level.h"

// A picture wider than the screen, panned with the finger until the answer shows: the
// gesture kit's per-frame world movement (bound to OnWorldDelta) moves Target within its
// bounds, and a swipe that ends (OnSwipeEnd) with Target at TargetX wins. Bounds and TargetX
// are in the Target's parent's units (its local position), so they hold however the level is
// scaled to the window. Dragging an item
// of the picture (its press and release bound to OnStartDragItem and OnEndDragItem)
// pauses the panning, and for 0.1 s after, so the drag's last movement does not pan too.
// Decoys (press events bound to OnClick) earn the wrong mark. PanHint, when set, tells that
// the picture can be panned (an animated hand, say) until the picture first moves. What lies
// on Target may start out of view: the layout check reaches it by the panning.
class Level_Swipe : public Level {
public:
    eng::Ref<eng::Transform> Target;
    float TargetX = -3.62f;
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    eng::Ref<eng::GameObject> PanHint;

    bool succ() const { return m_succ; }
    bool isDragItem() const { return m_isDragItem; }

    void OnWorldDelta(eng::Vector3 delta);
    // A screen-space movement report; panning goes by world units only.
    void OnDelta(eng::Vector2) {}
    void OnSwipeEnd();
    void OnStartDragItem();
    void OnEndDragItem();
    void OnClick(eng::Ref<eng::Transform> t);
    PannedPicture Panorama() const override { return {Target.Get(), minX, maxX}; }

    static void Describe(eng::TypeBuilder<Level_Swipe>& t) {
        t.Base<Level>()
            .Field("Target", &Level_Swipe::Target)
            .Field("TargetX", &Level_Swipe::TargetX)
            .Field("minX", &Level_Swipe::minX)
            .Field("maxX", &Level_Swipe::maxX)
            .Field("minY", &Level_Swipe::minY)
            .Field("maxY", &Level_Swipe::maxY)
            .Field("PanHint", &Level_Swipe::PanHint)
            .Method("OnWorldDelta", &Level_Swipe::OnWorldDelta)
            .Method("OnDelta", &Level_Swipe::OnDelta)
            .Method("OnSwipeEnd", &Level_Swipe::OnSwipeEnd)
            .Method("OnStartDragItem", &Level_Swipe::OnStartDragItem)
            .Method("OnEndDragItem", &Level_Swipe::OnEndDragItem)
            .Method("OnClick", &Level_Swipe::OnClick);
    }

private:
    eng::Routine EndDragItemLater();
    eng::Routine Success();

    bool m_succ = false;
    bool m_isDragItem = false;
};
