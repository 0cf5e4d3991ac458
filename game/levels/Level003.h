#pragma once
#include "engine/core/Transform.h"
#include "game/core/Level.h"

// One object of the picture is the answer: a press on it (OnClick) wins at once with the
// right mark on it; a press on anything else bound to OnClick is a wrong try.
class Level003 : public Level {
public:
    eng::Ref<eng::Transform> Target;

    void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level003>& t) {
        t.Base<Level>().Field("Target", &Level003::Target).Method("OnClick", &Level003::OnClick);
    }
};
