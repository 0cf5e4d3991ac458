#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Removes its object `delay` game seconds after it starts.
class AutoDestroy : public eng::Behaviour {
public:
    float delay = 0.3f;
    void Start() override { eng::Destroy(gameObject(), delay); }

    static void Describe(eng::TypeBuilder<AutoDestroy>& t) { t.Base<eng::Behaviour>().Field("delay", &AutoDestroy::delay); }
};
