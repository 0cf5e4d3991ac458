/*
 * Pins down the shared random generator: one seed repeats one sequence, a locked seed outlasts
 * reseeding, and results stay in range while filling it. The generator's state is global, so the
 * tests seed it before drawing, and the order of seeding and drawing decides what comes out.
 * Draws() turns results of different types into strings, which lets one test compare floats,
 * integers and vectors alike.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace eng {
namespace {

struct Draw {
    const char* name;
    std::function<std::string()> once;
};

const std::vector<Draw>& Draws() {
    static const std::vector<Draw> draws{
        {"value", [] { return std::to_string(Random::value()); }},
        {"float Range", [] { return std::to_string(Random::Range(-5.0f, 5.0f)); }},
        {"int Range", [] { return std::to_string(Random::Range(0, 1000)); }},
        {"insideUnitSphere",
         [] {
             Vector3 p = Random::insideUnitSphere();
             return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
         }},
        {"insideUnitCircle",
         [] {
             Vector2 p = Random::insideUnitCircle();
             return std::to_string(p.x) + "," + std::to_string(p.y);
         }},
    };
    return draws;
}

// Reseeds first, so the result does not depend on draws made before the call.
std::vector<std::string> Sequence(uint32_t seed, const Draw& d) {
    Random::InitState(seed);
    std::vector<std::string> out;
    for (int i = 0; i < 20; ++i) out.push_back(d.once());
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    for (auto& d : Draws()) {
        SCOPED_TRACE(d.name);
        auto first = Sequence(1234, d);
        EXPECT_EQ(Sequence(1234, d), first);
        EXPECT_NE(Sequence(4321, d), first);
    }
}

// Locking with 77 again restarts the sequence, so the next value equals the first although
// InitState(5) ran in between. After UnlockSeed the same reseed takes effect.
TEST(RandomTest, LockedSeedIgnoresLaterReseeds) {
    Random::LockSeed(77);
    float first = Random::value();
    Random::LockSeed(77);
    Random::InitState(5);  // the game's clock reseed
    EXPECT_EQ(Random::value(), first);
    Random::UnlockSeed();
    Random::InitState(5);
    float five = Random::value();
    Random::InitState(5);
    EXPECT_EQ(Random::value(), five);
    EXPECT_NE(five, first);
}

TEST(RandomTest, ValuesStayInTheirRanges) {
    Random::InitState(7);
    float lo = 1, hi = 0;
    int intHits[3] = {0, 0, 0};
    float sphereMaxZ = 0, sphereMaxLen = 0, circleMaxLen = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);

        // The bounds are passed in reverse, and the result must still lie between -2 and 3.
        float f = Random::Range(3.0f, -2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);

        int n = Random::Range(-1, 2);
        ASSERT_GE(n, -1);
        ASSERT_LT(n, 2);
        // The upper bound is exclusive, so n is -1, 0 or 1 and n + 1 indexes the counters. An even
        // spread gives about 6667 of 20000 draws to each, clear of the 5000 required below.
        ++intHits[n + 1];

        Vector3 p = Random::insideUnitSphere();
        sphereMaxLen = std::max(sphereMaxLen, p.Length());
        sphereMaxZ = std::max(sphereMaxZ, std::fabs(p.z));
        circleMaxLen = std::max(circleMaxLen, Random::insideUnitCircle().Length());
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    for (int hits : intHits) EXPECT_GT(hits, 5000);
    EXPECT_LE(sphereMaxLen, 1.0f);
    EXPECT_GT(sphereMaxLen, 0.99f);
    EXPECT_GT(sphereMaxZ, 0.9f) << "points fill the ball, not a disc";
    EXPECT_LE(circleMaxLen, 1.0f);
}

TEST(RandomTest, EmptyIntRangeGivesItsMinimum) {
    struct Row {
        int min, max;
    };
    Random::InitState(99);
    // With max at or below min the result is min: {5, 3} gives 5 and {0, -100} gives 0, unlike the
    // float overload, whose reversed bounds still span a range.
    for (auto r : std::vector<Row>{{5, 5}, {5, 3}, {-2, -2}, {0, -100}})
        for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::Range(r.min, r.max), r.min) << r.min << ".." << r.max;
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::Range(7, 8), 7);
}

} // namespace
} // namespace eng
