#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// Plain values for getter/setter tweens, on a component so that a tween can target it.
struct Values : Component {
    float number = 0;
    Vector2 v2;
    Vector3 v3;
    Color color{0.2f, 0.4f, 0.6f, 1};
};

class TweenWorld : public TestWorld {
protected:
    Transform* MakeTransform(const char* name = "Object", Vector3 position = {}) {
        Transform* t = Make(name)->transform();
        t->SetPosition(position);
        return t;
    }
    Values* MakeValues(const char* name = "Values") { return Make(name)->AddComponent<Values>(); }

    TweenHandle Number(Values* v, float end, float duration) {
        return Tweens::To(v, [v] { return v->number; }, [v](float x) { v->number = x; }, end, duration);
    }

    // What happened and at which frame, for ordering checks: "what@frame".
    std::vector<std::string> log;
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

} // namespace eng::test
