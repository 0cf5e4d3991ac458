/*
 * Checks the small vector and colour helpers of EngineExtension with fixed inputs and hand-worked
 * results. The helpers return new values, so no world or fixture is needed.
 */
#include "game/support/EngineExtension.h"

#include <gtest/gtest.h>

namespace {

constexpr float Eps = 1e-5f;

TEST(EngineExtensionTest, Multiply) {
    // Multiplies component by component: 1*4, 2*-5 and 3*0.5 give 4, -10 and 1.5.
    EXPECT_EQ(EngineExtension::Multiply({1, 2, 3}, {4, -5, 0.5f}), (eng::Vector3{4, -10, 1.5f}));
}

TEST(EngineExtensionTest, RotateTurnsCounterClockwise) {
    struct Case {
        eng::Vector2 v;
        float degrees;
        eng::Vector2 expected;
    };
    const Case cases[] = {
        {{1, 0}, 90, {0, 1}},
        {{0, 1}, 90, {-1, 0}},
        {{1, 0}, -90, {0, -1}},
        {{2, 3}, 180, {-2, -3}},
        {{2, 3}, 0, {2, 3}},
        {{1, 0}, 45, {0.70710678f, 0.70710678f}},
    };
    for (const auto& c : cases) {
        // Sine and cosine leave small rounding errors, so the parts are compared within Eps. At 90
        // degrees (1, 0) becomes (0, 1).
        auto r = EngineExtension::Rotate(c.v, c.degrees);
        EXPECT_NEAR(r.x, c.expected.x, Eps) << c.degrees;
        EXPECT_NEAR(r.y, c.expected.y, Eps) << c.degrees;
    }
}

TEST(EngineExtensionTest, GroundPlaneHelpers) {
    EXPECT_EQ(EngineExtension::XZ({1, 2, 3}), (eng::Vector2{1, 3}));
    // The two numbers replace x and z, and the height y stays 2.
    EXPECT_EQ(EngineExtension::UpdateXZ({1, 2, 3}, 7, 8), (eng::Vector3{7, 2, 8}));
}

TEST(EngineExtensionTest, SetAlphaKeepsTheColour) {
    EXPECT_EQ(EngineExtension::SetAlpha({0.2f, 0.4f, 0.6f, 1}, 0.25f), (eng::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

} // namespace
