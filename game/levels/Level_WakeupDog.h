#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/PlacementLevel.h"

// A wide scene panned sideways with the finger (the gesture kit's per-frame world movement,
// bound to OnWorldDelta) until the plug shows; tapping the plug (OnClick) or pulling it out
// (OnDrop, while it hangs between 1.09 and 2.01 units high) wins, anything else tapped or
// dropped is a wrong try. While an item is held (its DragMove's press and release bound to
// OnPress and OnRelease) and for 0.3 s after, the scene does not pan, so the drag's own
// movement does not move the picture under it. The win puts the plug back in its place with
// its pulled picture, pans the scene home, switches the screen off and changes the dog.
// Moveable's bounds minX and maxX are in the authored units of its parent.
class Level_WakeupDog : public PlacementLevel {
public:
    eng::Ref<eng::Transform> Target;
    eng::Ref<eng::Transform> Moveable;
    float minX = 0;
    float maxX = 0;
    eng::Ref<eng::SpriteRenderer> TvHide;
    eng::Ref<eng::SpriteRenderer> Dog;
    std::shared_ptr<eng::Sprite> DogSprite;
    eng::Ref<eng::SpriteRenderer> Plug;
    std::shared_ptr<eng::Sprite> PlugFinalSprite;

    // The heights, in authored units, between which a dropped plug counts as pulled out.
    static constexpr float PulledMinY = 1.09f;
    static constexpr float PulledMaxY = 2.01f;

    bool isDragItem() const { return m_isDragItem; }

    void Start() override;
    void OnClick(eng::Ref<eng::Transform> t) override;
    void OnDrop(eng::Ref<eng::Transform> t);
    void OnPress(eng::Ref<eng::Transform> t);
    void OnRelease(eng::Ref<eng::Transform> t);
    void OnStartDragItem();
    void OnEndDragItem();
    void OnWorldDelta(eng::Vector3 delta);
    // A screen-space movement report; panning goes by world units only.
    void OnDelta(eng::Vector2) {}
    eng::Routine OnSucc() override;
    PannedPicture Panorama() const override { return {Moveable.Get(), minX, maxX}; }

    static void Describe(eng::TypeBuilder<Level_WakeupDog>& t) {
        t.Base<PlacementLevel>()
            .Field("Target", &Level_WakeupDog::Target)
            .Field("Moveable", &Level_WakeupDog::Moveable)
            .Field("minX", &Level_WakeupDog::minX)
            .Field("maxX", &Level_WakeupDog::maxX)
            .Field("TvHide", &Level_WakeupDog::TvHide)
            .Field("Dog", &Level_WakeupDog::Dog)
            .Field("DogSprite", &Level_WakeupDog::DogSprite)
            .Field("Plug", &Level_WakeupDog::Plug)
            .Field("PlugFinalSprite", &Level_WakeupDog::PlugFinalSprite)
            .Method("OnClick", &Level_WakeupDog::OnClick)
            .Method("OnDrop", &Level_WakeupDog::OnDrop)
            .Method("OnPress", &Level_WakeupDog::OnPress)
            .Method("OnRelease", &Level_WakeupDog::OnRelease)
            .Method("OnStartDragItem", &Level_WakeupDog::OnStartDragItem)
            .Method("OnEndDragItem", &Level_WakeupDog::OnEndDragItem)
            .Method("OnWorldDelta", &Level_WakeupDog::OnWorldDelta)
            .Method("OnDelta", &Level_WakeupDog::OnDelta);
    }

private:
    bool m_isDragItem = false;
    // Moveable's and the plug's places in their parents when the level started.
    eng::Vector3 m_startPos;
    eng::Vector3 m_targetPos;
};
