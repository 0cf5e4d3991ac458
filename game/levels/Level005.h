#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Level.h"

// The night owl: the owl sleeps all day. Dragging the sun (a DragMove, its drop bound to
// OnDrop) until no camera sees any of it darkens the sky to DarkColor over half a second;
// then the owl opens its eyes and the level is solved. Taps (OnClick) never solve it: they
// are answered with the wrong mark. After the win the sky picture goes, so the night behind
// it shows. The sky is a world picture, not an interface image: interface canvases draw
// over every world picture, and the sky must stay behind the owl and its tree.
class Level005 : public Level {
public:
    // Carries a renderer and a DragMove.
    eng::Ref<eng::Transform> Sun;
    eng::Ref<eng::SpriteRenderer> Sky;
    eng::Ref<eng::SpriteRenderer> Owl;
    std::shared_ptr<eng::Sprite> OwlAwake;
    eng::Color DarkColor{0.1f, 0.12f, 0.3f, 1};

    static constexpr float DarkenDura = 0.5f;
    static constexpr float HideSkyDelay = 0.7f;

    bool dark() const { return m_dark; }

    void OnClick(eng::Ref<eng::Transform> t);
    void OnDrop(eng::Ref<eng::Transform> t);
    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level005>& t) {
        t.Base<Level>()
            .Field("Sun", &Level005::Sun)
            .Field("Sky", &Level005::Sky)
            .Field("Owl", &Level005::Owl)
            .Field("OwlAwake", &Level005::OwlAwake)
            .Field("DarkColor", &Level005::DarkColor)
            .Method("OnClick", &Level005::OnClick)
            .Method("OnDrop", &Level005::OnDrop);
    }

private:
    void Nightfall();

    bool m_dark = false;
};
