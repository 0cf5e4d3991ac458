/*
 * Steps bodies through simulated time and compares where they end up with hand-computed motion.
 * Body makes a bare body without a collider, so tests that need contact add a box themselves. Most
 * tests push bodies with their own acceleration and leave world gravity alone; the one about
 * resting bodies sets gravity instead. Checks after a run use tolerances that cover the fixed-step
 * integration and the contact solver.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace eng::test {
namespace {

class Rigidbody2DTest : public PhysicsTestWorld {
protected:
    Rigidbody2D* Body(Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        auto* rb = Place("Body", at)->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }
};

TEST_F(Rigidbody2DTest, ConstantAccelerationCoversHalfATSquared) {
    Rigidbody2D* idle = Body({0, 0});
    Rigidbody2D* rb = Body({1, 2});
    rb->SetMass(3);
    rb->SetAcceleration({0, -9.81f});
    Seconds(1);
    // Box2D integrates velocity before position, which runs ahead by one step in 60.
    float expected = 0.5f * 9.81f;
    // Sixty steps of 1/60 s cover 9.81 * 61 / 120 = 4.987 instead of 4.905. The surplus is 1.7
    // percent, within the 3 percent allowed.
    EXPECT_NEAR(2 - rb->transform()->position().y, expected, expected * 0.03f);
    EXPECT_NEAR(rb->transform()->position().x, 1, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
    EXPECT_EQ(idle->transform()->position(), Vector3(0, 0, 0)) << "world gravity is off";
}

TEST_F(Rigidbody2DTest, AForceActsForOneStepAndScalesWithMass) {
    Rigidbody2D* rb = Body({0, 0});
    rb->SetMass(2);
    rb->AddForce({120, 0});  // 60 units/s^2 for one 1/60 s frame
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
    // Five more frames without a new force leave the velocity at 1, which shows that the force was
    // dropped after its step.
    Frames(5);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
}

TEST_F(Rigidbody2DTest, FallingBoxRestsOnAStaticColliderUnlessThePairIsIgnored) {
    for (bool ignored : {false, true}) {
        Restart();
        // The floor's top is at y 0, so a 1 x 1 crate rests with its centre at 0.5. With the pair
        // ignored, two seconds at 10 units/s^2 take it about 20 down from y 2.
        BoxCollider2D* floor = Box({0, -0.5f}, {10, 1});
        Rigidbody2D* rb = Body({0, 2});
        rb->SetAcceleration({0, -10});
        auto* crate = rb->gameObject()->AddComponent<BoxCollider2D>();
        if (ignored) Physics2D::IgnoreCollision(floor, crate);
        Seconds(2);
        float y = rb->transform()->position().y;
        if (ignored) {
            EXPECT_LT(y, -5) << "falls through the floor it ignores";
        } else {
            EXPECT_NEAR(y, 0.5f, 0.05f) << "rests on the floor";
        }
    }
}

TEST_F(Rigidbody2DTest, ARestingBodyFallsWhenTheGroundGoes) {
    BoxCollider2D* floor = Box({0, -0.5f}, {10, 1});
    BoxCollider2D* lower = Box({0, -5.5f}, {10, 1});
    // World gravity rather than an acceleration: a body pushed every step never sleeps.
    Physics2D::SetGravity({0, -10});
    Rigidbody2D* rb = Body({0, 2});
    rb->gameObject()->AddComponent<BoxCollider2D>();
    // The fall takes about half a second, which leaves the body enough time at rest to go to
    // sleep. Moving the floor away must then wake it.
    Seconds(3);
    ASSERT_NEAR(rb->transform()->position().y, 0.5f, 0.05f);
    // The floor now spans x 15..25, clear of the body. The lower floor's top is at -5, hence the
    // next resting height of -4.5.
    floor->transform()->SetPosition({20, -0.5f, 0});
    Seconds(2);
    EXPECT_NEAR(rb->transform()->position().y, -4.5f, 0.05f) << "fell onto the lower floor";
    lower->SetEnabled(false);
    Seconds(1);
    EXPECT_LT(rb->transform()->position().y, -6);
}

TEST_F(Rigidbody2DTest, TriggersDoNotStopBodies) {
    Box({0, -0.5f}, {10, 1})->SetIsTrigger(true);
    Rigidbody2D* rb = Body({0, 2});
    rb->SetAcceleration({0, -10});
    rb->gameObject()->AddComponent<BoxCollider2D>();
    Seconds(2);
    EXPECT_LT(rb->transform()->position().y, -5);
}

TEST_F(Rigidbody2DTest, KinematicAndStaticBodiesAndPausedTime) {
    Rigidbody2D* kinematic = Body({0, 0}, RigidbodyType2D::Kinematic);
    kinematic->SetVelocity({1, 0});
    kinematic->SetAcceleration({0, -10});
    Rigidbody2D* fixed = Body({0, 5}, RigidbodyType2D::Static);
    fixed->SetVelocity({1, 0});
    Seconds(1);
    EXPECT_NEAR(kinematic->transform()->position().x, 1, 1e-3f);
    EXPECT_NEAR(kinematic->transform()->position().y, 0, 1e-5f) << "kinematic bodies ignore forces";
    EXPECT_EQ(fixed->transform()->position(), Vector3(0, 5, 0));

    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_NEAR(kinematic->transform()->position().x, 1, 1e-3f) << "no game time, no motion";
    // The time scale is set through a static call, so it is put back before the test ends. EXPECT
    // does not return early as ASSERT would, so a failed check above still reaches this line.
    Time::SetTimeScale(1);
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBodyAndItsColliders) {
    Rigidbody2D* rb = Body({0, 0});
    rb->SetVelocity({2, 0});
    auto* box = rb->gameObject()->AddComponent<BoxCollider2D>();
    Frames(1);
    rb->transform()->SetPosition({10, 10, 3});
    EXPECT_TRUE(box->OverlapPoint({10, 10})) << "queries see the move before any step";
    // Thirty frames at 2 units per second add 1 to the new x of 10. The velocity survives the
    // teleport, and the distance covered in the frame before it does not count.
    Frames(30);
    Vector3 p = rb->transform()->position();
    EXPECT_NEAR(p.x, 11, 0.01f);
    EXPECT_NEAR(p.y, 10, 1e-4f);
    EXPECT_EQ(p.z, 3) << "depth is the object's own";
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
}

TEST_F(Rigidbody2DTest, ChildCollidersMoveAndTurnWithTheirBody) {
    // Kinematic, so that it turns about its origin rather than the arm's centre of mass.
    Rigidbody2D* rb = Body({0, 0}, RigidbodyType2D::Kinematic);
    rb->SetAngularVelocity(90);
    BoxCollider2D* arm = Box({2, 0}, {0.5f, 0.5f}, rb->transform());
    // At 90 degrees per second, one second carries the arm from (2,0) to (0,2).
    Seconds(1);
    EXPECT_NEAR(rb->transform()->rotation(), 90, 0.01f);
    EXPECT_TRUE(arm->OverlapPoint({0, 2})) << "the arm swung a quarter turn round the body";
    EXPECT_FALSE(arm->OverlapPoint({2, 0}));
    EXPECT_EQ(arm->attachedRigidbody(), rb);

    rb->SetEnabled(false);
    EXPECT_EQ(arm->attachedRigidbody(), nullptr) << "a disabled body lets its colliders stand alone";
    EXPECT_TRUE(arm->OverlapPoint({0, 2}));
}

TEST_F(Rigidbody2DTest, FreezeRotationKeepsTheAngle) {
    Rigidbody2D* rb = Body({0, 0});
    rb->SetFreezeRotation(true);
    // The spin is set after the freeze, so the freeze has to hold against later changes as well.
    // The angle is compared exactly, since not even a small drift is allowed.
    rb->SetAngularVelocity(90);
    Seconds(0.5f);
    EXPECT_EQ(rb->transform()->rotation(), 0);
}

} // namespace
} // namespace eng::test
