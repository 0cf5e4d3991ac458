/*
 * Keeps three running clocks in the engine's one Time::State, which Advance moves and the static
 * getters read, narrowing the double totals to float.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

void Time::State::Advance(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    ++frameCount;
    realtime += realDelta;
    // The cap leaves realtime alone: a 2 s stall at timeScale 0.5 adds 2 to realtime, 1/3 to
    // unscaledTime and 1/6 to time.
    unscaledDeltaTime = std::min(realDelta, MaximumDeltaTime);
    unscaledTime += unscaledDeltaTime;
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
}

float Time::time() { return static_cast<float>(Engine::Get().time().time); }
float Time::deltaTime() { return Engine::Get().time().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(Engine::Get().time().unscaledTime); }
float Time::unscaledDeltaTime() { return Engine::Get().time().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Get().time().realtime); }
float Time::timeScale() { return Engine::Get().time().timeScale; }
// A negative scale becomes 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Engine::Get().time().timeScale = std::max(scale, 0.0f); }
int64_t Time::frameCount() { return Engine::Get().time().frameCount; }

} // namespace eng
