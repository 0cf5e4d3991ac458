#pragma once
#include "engine/core/Transform.h"
#include "game/core/Level.h"

// Pick the right option button. The right one ends the level at once with the right mark
// on it, without the standard success sequence; a wrong one gets the wrong mark on it.
class Level_SelectOptionButton : public Level {
public:
    eng::Ref<eng::Transform> Target;

    void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_SelectOptionButton>& t) {
        t.Base<Level>()
            .Field("Target", &Level_SelectOptionButton::Target)
            .Method("OnClick", &Level_SelectOptionButton::OnClick);
    }
};
