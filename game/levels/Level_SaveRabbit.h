#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "game/levels/PlacementLevel.h"

// Throw the cloth over the wolf's eyes: a drop (onDrop of the DragMove objects, bound to
// OnDrop) with Cloth within Radius of TargetPos (authored units) pins the dropped object
// and wins; any other drop does nothing. The win puts the cloth on the wolf's head at
// ClothFinalPos (in the wolf's own coordinates), plays the wolf's "WolfOut" and then the
// standard success sequence.
class Level_SaveRabbit : public PlacementLevel {
public:
    eng::Ref<eng::Animator> Wolf;
    eng::Ref<eng::Transform> Cloth;
    eng::Ref<eng::Transform> TargetPos;
    eng::Vector3 ClothFinalPos;
    float Radius = 0.6f;

    void OnDrop(eng::Ref<eng::Transform> t);
    eng::Routine OnSucc() override;

    static void Describe(eng::TypeBuilder<Level_SaveRabbit>& t) {
        t.Base<PlacementLevel>()
            .Field("Wolf", &Level_SaveRabbit::Wolf)
            .Field("Cloth", &Level_SaveRabbit::Cloth)
            .Field("TargetPos", &Level_SaveRabbit::TargetPos)
            .Field("ClothFinalPos", &Level_SaveRabbit::ClothFinalPos)
            .Field("Radius", &Level_SaveRabbit::Radius)
            .Method("OnDrop", &Level_SaveRabbit::OnDrop);
    }
};
