#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/Level_Pencil.h"

// "Where is the ball?": only its shadow lies on the grass. A stroke that passes the spot
// over the shadow (the pencil level's test) wins when it ends; then the player cheers and
// the ball is there.
class Level_FindMissingSoccer : public Level_Pencil {
public:
    eng::Ref<eng::SpriteRenderer> soccer;
    std::shared_ptr<eng::Sprite> soccerSprite1;
    eng::Ref<eng::GameObject> HiddenItem;

    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level_FindMissingSoccer>& t) {
        t.Base<Level_Pencil>()
            .Field("soccer", &Level_FindMissingSoccer::soccer)
            .Field("soccerSprite1", &Level_FindMissingSoccer::soccerSprite1)
            .Field("HiddenItem", &Level_FindMissingSoccer::HiddenItem);
    }
};
