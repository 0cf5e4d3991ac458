#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/Level_Erase.h"

// "She is too hot!": she wears a winter coat on a summer day. Rubbing the coat off the
// targets on her body wins (the erase level's test on release); then the coat and the
// sweat go and she cools down. Rubbing the sun (bound to OnEraseFalse) or drawing with
// the pencil earns the wrong mark.
class Level_MakeHerCooler : public Level_Erase {
public:
    eng::Ref<eng::GameObject> Sweats;
    eng::Ref<eng::SpriteRenderer> Girl;
    // Her cooled-down picture.
    std::shared_ptr<eng::Sprite> FinalSprite;
    // What is left of the coat.
    eng::Ref<eng::GameObject> Cloth;

    void OnDrawEnd() override { RejectPencilDrawing(); }
    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level_MakeHerCooler>& t) {
        t.Base<Level_Erase>()
            .Field("Sweats", &Level_MakeHerCooler::Sweats)
            .Field("Girl", &Level_MakeHerCooler::Girl)
            .Field("FinalSprite", &Level_MakeHerCooler::FinalSprite)
            .Field("Cloth", &Level_MakeHerCooler::Cloth);
    }
};
