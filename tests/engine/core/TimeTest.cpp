/*
 * Checks the game clock against known frame lengths: scaled time follows the time scale, unscaled
 * time ignores it but is capped per frame, and real time is neither scaled nor capped. The clock
 * is global state, so the table test restarts the world before a row.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

using TimeTest = TestWorld;

TEST_F(TimeTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    struct Row {
        const char* name;
        float scale;
        float frameDelta;
        int frames;
        float time, deltaTime, unscaledDelta, unscaledTime, realtime;
    };
    const float f = 1.0f / 60;
    const float cap = Time::MaximumDeltaTime;
    // In the last row two frames of 2 s count as one cap each, so unscaled time is 2 * cap; at
    // scale 0.5 game time is half of that, one cap, while real time reaches 4 s.
    const std::vector<Row> rows{
        {"normal speed", 1, f, 60, 1, f, f, 1, 1},
        {"half speed", 0.5f, f, 60, 0.5f, f / 2, f, 1, 1},
        {"double speed", 2, f, 30, 1, 2 * f, f, 0.5f, 0.5f},
        {"paused", 0, f, 60, 0, 0, f, 1, 1},
        {"negative scale pauses", -1, f, 10, 0, 0, f, 10 * f, 10 * f},
        // A stalled frame counts for at most the cap; the wall clock still sees all of it.
        {"stalled frames", 1, 1.0f, 3, 3 * cap, cap, cap, 3 * cap, 3},
        {"stalled frames, slow", 0.5f, 2.0f, 2, cap, cap / 2, cap, 2 * cap, 4},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        Restart();
        EXPECT_EQ(Time::frameCount(), 0);
        Time::SetTimeScale(r.scale);
        // A negative scale is stored as 0, so game time cannot run backwards.
        EXPECT_EQ(Time::timeScale(), r.scale < 0 ? 0 : r.scale);
        Frames(r.frames, r.frameDelta);
        EXPECT_EQ(Time::frameCount(), r.frames);
        EXPECT_NEAR(Time::time(), r.time, 1e-4f);
        EXPECT_NEAR(Time::deltaTime(), r.deltaTime, 1e-6f);
        EXPECT_NEAR(Time::unscaledTime(), r.unscaledTime, 1e-4f);
        EXPECT_NEAR(Time::unscaledDeltaTime(), r.unscaledDelta, 1e-6f);
        EXPECT_NEAR(Time::realtimeSinceStartup(), r.realtime, 1e-4f);
    }
}

TEST_F(TimeTest, ScaleChangesApplyFromTheNextFrame) {
    Frames(30);
    Time::SetTimeScale(0);
    Frames(30);
    Time::SetTimeScale(3);
    Frames(10);
    // 30 frames at scale 1 give 0.5 s, 30 paused frames add nothing, and 10 frames at scale 3 add
    // 10 * 3 / 60 = 0.5 s.
    EXPECT_NEAR(Time::time(), 0.5f + 0.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 70.0f / 60, 1e-4f);
    EXPECT_EQ(Time::frameCount(), 70);
}

} // namespace
} // namespace eng::test
