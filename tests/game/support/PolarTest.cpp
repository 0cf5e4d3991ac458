/*
 * Checks that Polar turns a centre and point into a radius and an angle in degrees, and back
 * again. ToVector2 measures the angle from the x axis; ToVector2Start swaps sine and cosine, so it
 * measures from the y axis.
 */
#include "game/support/Polar.h"

#include <gtest/gtest.h>

namespace {

constexpr float Eps = 1e-4f;

TEST(PolarTest, FromCenterAndPoint) {
    struct Case {
        eng::Vector2 center, point;
        float radius, angle;
        eng::Vector2 start;
    };
    // For point (0, 2) around the origin, the radius is 2 and the angle 90, and the start point is
    // (2 sin 90, 2 cos 90) = (2, 0). Angles below the centre come out negative, as -90 shows.
    const Case cases[] = {
        {{0, 0}, {0, 2}, 2, 90, {2, 0}},
        {{1, 1}, {2, 1}, 1, 0, {1, 2}},
        {{0, 0}, {-3, 0}, 3, 180, {0, -3}},
        {{0, 0}, {0, -1}, 1, -90, {-1, 0}},
        {{2, 2}, {3, 3}, 1.4142135f, 45, {3, 3}},
    };
    for (const auto& c : cases) {
        Polar polar(c.center, c.point);
        SCOPED_TRACE(testing::Message() << "point (" << c.point.x << ", " << c.point.y << ")");
        EXPECT_NEAR(polar.radius, c.radius, Eps);
        EXPECT_NEAR(polar.angle, c.angle, Eps);
        auto back = polar.ToVector2();
        EXPECT_NEAR(back.x, c.point.x, Eps);
        EXPECT_NEAR(back.y, c.point.y, Eps);
        auto start = polar.ToVector2Start();
        EXPECT_NEAR(start.x, c.start.x, Eps);
        EXPECT_NEAR(start.y, c.start.y, Eps);
    }
}

TEST(PolarTest, FromRadiusAndAngle) {
    Polar polar({1, 2}, 2, 30);
    auto v = polar.ToVector2();
    // 2 cos 30 = 1.732 and 2 sin 30 = 1 are added to the centre (1, 2); the start point adds them
    // the other way round.
    EXPECT_NEAR(v.x, 1 + 1.7320508f, Eps);
    EXPECT_NEAR(v.y, 3, Eps);
    auto start = polar.ToVector2Start();
    EXPECT_NEAR(start.x, 2, Eps);
    EXPECT_NEAR(start.y, 2 + 1.7320508f, Eps);
}

TEST(PolarTest, PointOnCenterHasNoRadius) {
    Polar polar({4, 5}, {4, 5});
    EXPECT_EQ(polar.radius, 0);
    auto v = polar.ToVector2();
    // With radius 0 the angle has no effect, so the centre comes back exactly.
    EXPECT_EQ(v, (eng::Vector2{4, 5}));
}

} // namespace
