#pragma once
#include "engine/core/Transform.h"
#include "game/levels/PlacementLevel.h"

// Sink a thing deep enough: every drop (onDrop of the scene's DragMove objects, bound to
// OnDrop), whatever was dropped, tests whether Target now stands below TarY and wins if so;
// a drop short of it does nothing. TarY is in the level's authored units.
class Level_DeepWater : public PlacementLevel {
public:
    eng::Ref<eng::Transform> Target;
    float TarY = 0;

    void OnDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_DeepWater>& t) {
        t.Base<PlacementLevel>()
            .Field("Target", &Level_DeepWater::Target)
            .Field("TarY", &Level_DeepWater::TarY)
            .Method("OnDrop", &Level_DeepWater::OnDrop);
    }
};
