/*
 * Checks that a body with CustomGravity is pulled by its own scale times its own gravity, read
 * from the body's acceleration and from how far it falls.
 */
#include "game/mechanics/CustomGravity.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using CustomGravityTest = tap_test::TapWorld;

TEST_F(CustomGravityTest, TheBodyFallsWithItsOwnGravityInsteadOfTheWorlds) {
    struct Row {
        float scale, global;
        float pull;
    };
    // The pull is scale times global: 2 x -9.81 = -19.62, and 0.5 x -4 = -2. A negative scale
    // turns it upwards.
    const Row rows[] = {{1, -9.81f, -9.81f}, {2, -9.81f, -19.62f}, {0.5f, -4, -2}, {-1, -9.81f, 9.81f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scale);
        eng::GameObject* ball = Make("Ball");
        auto* body = ball->AddComponent<eng::Rigidbody2D>();
        ball->AddComponent<eng::CircleCollider2D>();
        auto* gravity = ball->AddComponent<CustomGravity>();
        gravity->gravityScale = r.scale;
        gravity->globalGravity = r.global;
        Frames(1);
        // The body's own scale has to be 0, or the world's gravity would be added to this pull.
        EXPECT_EQ(body->gravityScale(), 0);
        EXPECT_NEAR(body->acceleration().x, 0, 1e-6f);
        EXPECT_NEAR(body->acceleration().y, r.pull, 1e-4f);
        // Removed at once, so that the balls of two rows never meet.
        engine->DestroyImmediate(ball);
    }
}

TEST_F(CustomGravityTest, ItPullsTheBodyDownAtEveryStepUntilDisabled) {
    eng::GameObject* ball = Make("Ball");
    auto* body = ball->AddComponent<eng::Rigidbody2D>();
    ball->AddComponent<eng::CircleCollider2D>();
    auto* gravity = ball->AddComponent<CustomGravity>();
    // The body is assigned by hand here; the rows above leave the field unset.
    gravity->Rigidbody = body;
    Seconds(1);
    // Half of g t squared, give or take the stepping.
    EXPECT_NEAR(ball->transform()->position().y, -4.9f, 0.3f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.3f);

    gravity->SetEnabled(false);
    // Read before another frame runs: disabling itself clears the pull, and the speed reached so
    // far stays.
    EXPECT_EQ(body->acceleration().y, 0);
    float v = body->velocity().y;
    Seconds(0.5f);
    EXPECT_NEAR(body->velocity().y, v, 0.01f) << "no pull while disabled";
    gravity->SetEnabled(true);
    gravity->gravityScale = 2;
    Frames(1);
    EXPECT_NEAR(body->acceleration().y, -19.62f, 1e-4f);
}

} // namespace
