#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"

// Starts an animator's state at a random point, so copies of one animation do not move
// in step.
class AnimStartRandom : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> Anim;
    std::string animName;
    float startTimeRangeMin = 0;
    float startTimeRangeMax = 1;

    void Start() override {
        if (Anim) Anim->Play(animName, 0, eng::Random::Range(startTimeRangeMin, startTimeRangeMax));
    }

    static void Describe(eng::TypeBuilder<AnimStartRandom>& t) {
        t.Base<eng::Behaviour>()
            .Field("Anim", &AnimStartRandom::Anim)
            .Field("animName", &AnimStartRandom::animName)
            .Field("startTimeRangeMin", &AnimStartRandom::startTimeRangeMin)
            .Field("startTimeRangeMax", &AnimStartRandom::startTimeRangeMax);
    }
};
