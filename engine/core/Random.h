#pragma once
#include <cstdint>
#include <random>

#include "engine/core/Vector.h"

namespace eng {

// The engine's random generator, shared by the whole game. Seeded from the clock at
// start-up unless the command line fixes a seed.
class Random {
public:
    static void InitState(uint32_t seed);
    // A seed fixed on the command line must outlast the game's own reseeds from the clock,
    // or scripted runs could not repeat: while locked, InitState does nothing.
    static void LockSeed(uint32_t seed);
    static void UnlockSeed();
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max] for floats.
    static float Range(float min, float max);
    // Uniform in [min, max) for ints; min when the range is empty.
    static int Range(int min, int maxExclusive);
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static std::mt19937& Generator();
};

} // namespace eng
