/*
 * Small stateless float helpers for angles, clamping, interpolation and comparison.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace eng::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance grows with the larger value but never drops below 1e-5: near 1000 it is about
// 0.01.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)}); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Stops an overshoot: from 9 towards 10 by 3 gives 10, not 12.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}

} // namespace eng::Mathf
