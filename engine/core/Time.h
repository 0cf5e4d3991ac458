#pragma once
#include <cstdint>

namespace eng {

// Frame clock of the running engine. The engine advances it once a frame by the real
// time that passed (a fixed 1/60 s in headless runs and tests); game time follows the
// time scale, real time does not.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    // A long frame (a stall, a breakpoint) counts as at most this much game time.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    struct State {
        double time = 0, unscaledTime = 0, realtime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        int64_t frameCount = 0;
        void Advance(float realDelta);
    };
};

} // namespace eng
