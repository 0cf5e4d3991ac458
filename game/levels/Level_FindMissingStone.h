#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/Level_Pencil.h"

// "The wall is missing one stone": a stroke that passes the spot of the gap (the pencil
// level's test) wins when it ends; then the picture changes and the new stone shows.
class Level_FindMissingStone : public Level_Pencil {
public:
    eng::Ref<eng::SpriteRenderer> Pic;
    std::shared_ptr<eng::Sprite> picSprite1;
    eng::Ref<eng::GameObject> HiddenItem;

    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level_FindMissingStone>& t) {
        t.Base<Level_Pencil>()
            .Field("Pic", &Level_FindMissingStone::Pic)
            .Field("picSprite1", &Level_FindMissingStone::picSprite1)
            .Field("HiddenItem", &Level_FindMissingStone::HiddenItem);
    }
};
