#pragma once
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/PlacementLevel.h"

// Pull two figures apart: a drop of Woman or Wolf (onDrop of their DragMove, bound to
// OnDrop) puts the wolf's hand behind and wins once they stand more than TargetDistX
// further apart sideways than at the start (authored units); a drop of anything else
// is a wrong try.
class Level_SaveWoman : public PlacementLevel {
public:
    eng::Ref<eng::Transform> Woman;
    eng::Ref<eng::Transform> Wolf;
    eng::Ref<eng::SpriteRenderer> WolfHand;
    float TargetDistX = 1;

    float startDistX() const { return m_startDistX; }

    void Start() override;
    void OnDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_SaveWoman>& t) {
        t.Base<PlacementLevel>()
            .Field("Woman", &Level_SaveWoman::Woman)
            .Field("Wolf", &Level_SaveWoman::Wolf)
            .Field("WolfHand", &Level_SaveWoman::WolfHand)
            .Field("TargetDistX", &Level_SaveWoman::TargetDistX)
            .Method("OnDrop", &Level_SaveWoman::OnDrop);
    }

private:
    float DistX() const;

    float m_startDistX = 0;
};
