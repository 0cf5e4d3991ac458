/*
 * Drives particle systems through simulated frames and seconds and counts what is alive, covering
 * bursts, steady emission, looping, stopping, activation, time scale and simulation space. The
 * tests build a one-second, non-looping burst system with a shared helper and then change its
 * public fields before or between steps. Emission happens in a step, so at least one frame has to
 * pass before a burst can be counted.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderWorld.h"

namespace eng::test {
namespace {

class ParticleSystemTest : public RenderWorld {
protected:
    ParticleSystem* MakeBurst(int count, float lifetime, bool playOnAwake = true) {
        GameObject* go = Make("Sparks");
        // The object is inactive while its fields are set, so activation at the end sees the final
        // burst, lifetime and playOnAwake.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->loop = false;
        ps->duration = 1;
        ps->rateOverTime = 0;
        ps->bursts = {{0, count}};
        ps->startLifetime = lifetime;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAndTheyDieAfterTheirLifetime) {
    ParticleSystem* ps = MakeBurst(25, 0.5f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0) << "nothing before the first step";
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 25);
    // The age is now about 0.4 s, below the lifetime of 0.5; the next 0.2 s carry it past.
    Seconds(0.4f);
    EXPECT_EQ(ps->particleCount(), 25) << "the burst fires once a cycle";
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "the cycle of one second is not over";
    Seconds(0.5f);
    EXPECT_FALSE(ps->isPlaying()) << "a cycle that does not loop ends with its last particle";
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndRateFillsBetween) {
    ParticleSystem* ps = MakeBurst(10, 10);
    ps->loop = true;
    ps->duration = 0.5f;
    // The lifetime of 10 s outlasts the test, so three bursts of 10 add up to 30.
    Seconds(1.2f);  // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(ps->particleCount(), 30);

    ps->Clear();
    ps->bursts.clear();
    ps->rateOverTime = 30;
    // Two seconds at 30 a second give 60; the tolerance of 1 allows for a fraction still pending
    // at the last step.
    Seconds(2);
    EXPECT_NEAR(ps->particleCount(), 60, 1);

    // The cap holds for direct emission too: 50 are asked for, 20 exist.
    ps->maxParticles = 20;
    ps->Clear();
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
    ParticleSystem* ps = MakeBurst(5, 1);
    ps->loop = true;
    ps->rateOverTime = 60;
    Frames(10);
    int before = ps->particleCount();
    // The lower bound is the burst's 5 plus 9 from the rate.
    EXPECT_GE(before, 14);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Frames(10);
    EXPECT_EQ(ps->particleCount(), before) << "no more come, those alive live on";
    Seconds(1);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_GE(ps->particleCount(), 5) << "playing again starts a new cycle with its burst";
    // Clear leaves the system playing, while Stop(true) both ends it and drops its particles.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndActivation) {
    ParticleSystem* idle = MakeBurst(5, 1, false);
    Frames(1);
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_EQ(idle->particleCount(), 0);
    idle->Play();
    Frames(1);
    EXPECT_EQ(idle->particleCount(), 5);

    // Hiding the object takes its particles away; showing it plays again.
    ParticleSystem* shown = MakeBurst(7, 1);
    Frames(1);
    // The particles go at once, before another frame is run.
    shown->gameObject()->SetActive(false);
    EXPECT_EQ(shown->particleCount(), 0);
    Frames(1);
    EXPECT_EQ(shown->particleCount(), 0) << "inactive systems do not step";
    shown->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(shown->particleCount(), 7);
}

TEST_F(ParticleSystemTest, GameTimeDrivesThemAndGravityPullsDown) {
    ParticleSystem* ps = MakeBurst(3, 1);
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    // The burst must be out before time is frozen. The exact height of 0 below also shows that
    // particles do not fall in the step that emits them.
    Frames(1);
    Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(ps->particleCount(), 3) << "a time scale of 0 freezes them";
    EXPECT_EQ(ps->particles()[0].position.y, 0);
    Time::SetTimeScale(1);
    Seconds(0.5f);
    // Half a second of 9.81 units/s^2 falls about 1.2 units.
    EXPECT_NEAR(ps->particles()[0].position.y, -0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_LT(ps->bounds().yMin(), -1);

    // About half of the one-second lifetime is used up, so 0.6 s of real time ends it.
    ps->useUnscaledTime = true;
    Time::SetTimeScale(0);
    Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0) << "real time runs on at a time scale of 0";
    Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
    ParticleSystem* local = MakeBurst(1, 5);
    local->startSpeed = 0;
    ParticleSystem* world = MakeBurst(1, 5);
    world->startSpeed = 0;
    world->simulationSpace = ParticleSpace::World;
    // Both objects move to x = 1 before the first step, so that is where the particles are born.
    // After the move to 4, the bounds are read without another frame.
    local->transform()->SetPosition({1, 0, 0});
    world->transform()->SetPosition({1, 0, 0});
    Frames(1);
    local->transform()->SetPosition({4, 0, 0});
    world->transform()->SetPosition({4, 0, 0});
    EXPECT_NEAR(local->bounds().center().x, 4, 1e-4f);
    EXPECT_NEAR(world->bounds().center().x, 1, 1e-4f);
}

} // namespace
} // namespace eng::test
