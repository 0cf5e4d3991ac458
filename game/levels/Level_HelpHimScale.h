#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/GestureLevel.h"

// Shrink the figure with a pinch: each frame the fingers' pinch step (against the previous
// frame) scales Target uniformly, within [MinScale, its scale at the start]. Once the
// scale falls below TarScale the figure is hidden for good: it is set back to scale 1,
// Lion and People show their winning pictures (the small man already in hiding), and the
// level is won. Taps and drops on decoys (OnClick, OnDrop) earn the wrong mark.
class Level_HelpHimScale : public GestureLevel {
public:
    eng::Ref<eng::Transform> Target;
    float MinScale = 0.3f;
    float TarScale = 0.38f;
    eng::Ref<eng::SpriteRenderer> Lion;
    eng::Ref<eng::SpriteRenderer> People;
    std::shared_ptr<eng::Sprite> LionSprite;
    std::shared_ptr<eng::Sprite> PeopleSprite;

    float startScale() const { return m_startScale; }

    void Start() override;
    void OnGesture(std::span<const eng::Finger> fingers) override;
    void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_HelpHimScale>& t) {
        t.Base<GestureLevel>()
            .Field("Target", &Level_HelpHimScale::Target)
            .Field("MinScale", &Level_HelpHimScale::MinScale)
            .Field("TarScale", &Level_HelpHimScale::TarScale)
            .Field("Lion", &Level_HelpHimScale::Lion)
            .Field("People", &Level_HelpHimScale::People)
            .Field("LionSprite", &Level_HelpHimScale::LionSprite)
            .Field("PeopleSprite", &Level_HelpHimScale::PeopleSprite)
            .Method("OnClick", &Level_HelpHimScale::OnClick);
    }

    // One pinch step: what OnGesture does with the kit's factor.
    void ApplyPinch(float factor);

private:
    float m_startScale = 1;
};
