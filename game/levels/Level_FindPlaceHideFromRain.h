#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/mechanics/Level_Erase.h"

// "It's raining! Find a place to hide": a bush hides the mouth of a cave. Rubbing the bush
// off the cave's targets wins (the erase level's test on release); then the wet people
// give way to the same people dry in the cave. Pressing another shelter of the picture
// (bound to OnClick) or drawing one with the pencil earns the wrong mark.
class Level_FindPlaceHideFromRain : public Level_Erase {
public:
    // The people before and after they found the shelter.
    eng::Ref<eng::GameObject> People1;
    eng::Ref<eng::GameObject> People2;

    // Bound to the press of the picture's other objects: the wrong mark at the finger
    // until the level is solved.
    void OnClick(eng::Ref<eng::Transform> t);
    void OnDrawEnd() override { RejectPencilDrawing(); }
    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level_FindPlaceHideFromRain>& t) {
        t.Base<Level_Erase>()
            .Field("People1", &Level_FindPlaceHideFromRain::People1)
            .Field("People2", &Level_FindPlaceHideFromRain::People2)
            .Method("OnClick", &Level_FindPlaceHideFromRain::OnClick);
    }
};
