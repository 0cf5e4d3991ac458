#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/Level_Erase.h"

// "Stop the shark!": the glare on the water hides the glass wall of an aquarium. Rubbing
// it off the wall's targets wins (the erase level's test on release); then the swimmer
// turns safe and happy and the shark bumps into the glass. A pencil drawing (a cage, a
// net) earns the wrong mark.
class Level_StopShark : public Level_Erase {
public:
    eng::Ref<eng::SpriteRenderer> Person;
    // The person after the rescue.
    std::shared_ptr<eng::Sprite> Person1;
    eng::Ref<eng::Animator> Shark;
    // The shark's closing state, played from its start.
    std::string SharkAnim;

    void OnDrawEnd() override { RejectPencilDrawing(); }
    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level_StopShark>& t) {
        t.Base<Level_Erase>()
            .Field("Person", &Level_StopShark::Person)
            .Field("Person1", &Level_StopShark::Person1)
            .Field("Shark", &Level_StopShark::Shark)
            .Field("SharkAnim", &Level_StopShark::SharkAnim);
    }

private:
    void Reveal();
};
