#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Level.h"

// The rain cloud: two things must happen, in either order. The cloud (a DragMove, its drop
// bound to OnDrop) must be dropped over the sun, which makes it rain and fixes the cloud
// there; and character 1 of Chars must be tapped (OnClick), which changes its face. Every
// tapped character shows its own picture of CharSprites; only character 1 counts. The
// success routine gives character 1 its last picture, FinalSprite, before the right mark.
class Level002 : public Level {
public:
    // The tappable characters, each pressed through a component on its own object.
    std::vector<eng::Ref<eng::SpriteRenderer>> Chars;
    std::vector<std::shared_ptr<eng::Sprite>> CharSprites;
    std::shared_ptr<eng::Sprite> FinalSprite;
    eng::Ref<eng::Collider2D> Cloud;
    eng::Ref<eng::Collider2D> Sun;
    // Authored inactive.
    eng::Ref<eng::GameObject> Rain;

    static constexpr size_t AnswerIndex = 1;

    bool showFace() const { return m_showFace; }
    // The two colliders overlap now.
    bool CloudCoversSun() const;

    void Start() override;
    void OnClick(eng::Ref<eng::Transform> t);
    void OnDrop(eng::Ref<eng::Transform> t);
    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level002>& t) {
        t.Base<Level>()
            .Field("Chars", &Level002::Chars)
            .Field("CharSprites", &Level002::CharSprites)
            .Field("FinalSprite", &Level002::FinalSprite)
            .Field("Cloud", &Level002::Cloud)
            .Field("Sun", &Level002::Sun)
            .Field("Rain", &Level002::Rain)
            .Method("OnClick", &Level002::OnClick)
            .Method("OnDrop", &Level002::OnDrop);
    }

private:
    void StartRain();

    bool m_showFace = false;
};
