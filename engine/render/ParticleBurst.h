#pragma once
#include "engine/reflect/TypeRegistry.h"

namespace eng {

// `count` particles at once, `time` seconds into each cycle of a particle system.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void Describe(TypeBuilder<ParticleBurst>& t) {
        t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    }
};

} // namespace eng
