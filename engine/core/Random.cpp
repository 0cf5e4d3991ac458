/*
 * Draws random values from one shared generator, seeded from the clock on first use, and lets a
 * locked seed shut out later reseeds. The float Range builds on value and the two samplers build
 * on Range, so each call advances the same sequence.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <cmath>

#include "engine/core/Mathf.h"

namespace eng {

std::mt19937& Random::Generator() {
    static std::mt19937 gen(static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return gen;
}

namespace {
bool g_seedLocked = false;
}

void Random::InitState(uint32_t seed) {
    if (!g_seedLocked) Generator().seed(seed);
}

void Random::LockSeed(uint32_t seed) {
    // Lifted for a moment because InitState ignores seeds while locked; a second LockSeed thus
    // replaces the first.
    g_seedLocked = false;
    InitState(seed);
    g_seedLocked = true;
}

void Random::UnlockSeed() { g_seedLocked = false; }

// The distribution leaves out its upper bound, so the bound is the next float above 1.
float Random::value() { return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(Generator()); }

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both ends, hence the -1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

Vector3 Random::insideUnitSphere() {
    // Rejection sampling keeps the distribution uniform over the ball's volume.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // The ball fills about 52% of the cube, so a point takes about two tries on average.
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrLength() <= 1.0f) return p;
    }
}

} // namespace eng
