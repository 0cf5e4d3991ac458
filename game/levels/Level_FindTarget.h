#pragma once
#include "engine/core/Transform.h"
#include "game/core/Level.h"

// Tap the one right object of the picture. The candidates' press events are bound to
// OnClick; any other candidate earns the wrong mark where the finger is.
class Level_FindTarget : public Level {
public:
    eng::Ref<eng::Transform> Target;

    void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_FindTarget>& t) {
        t.Base<Level>().Field("Target", &Level_FindTarget::Target).Method("OnClick", &Level_FindTarget::OnClick);
    }
};
