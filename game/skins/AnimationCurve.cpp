/*
 * Evaluates a curve by sorting a copy of its keys, answering times outside their range at once,
 * then finding the two keys around the time and blending between them. The smooth path takes key
 * slopes from MonotoneSlopes and feeds them to a cubic Hermite blend.
 */
#include "game/skins/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Slopes at each key for a monotone cubic: one-sided at the ends, the harmonic mean of the
// neighbouring secants inside, flat where the curve turns (the secants differ in sign).
std::vector<float> MonotoneSlopes(const std::vector<Keyframe>& k) {
    // Needs at least two keys, or n - 1 and n - 2 leave the range; Evaluate's end checks return
    // first for a single key.
    const std::size_t n = k.size();
    std::vector<float> secant(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        float dt = k[i + 1].time - k[i].time;
        secant[i] = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0;
    }
    std::vector<float> slope(n);
    slope[0] = secant[0];
    slope[n - 1] = secant[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        float a = secant[i - 1];
        float b = secant[i];
        // Secants 1 and 3 give 2 * 3 / 4 = 1.5. The flat case also keeps a + b from being 0.
        slope[i] = (a * b <= 0) ? 0 : 2 * a * b / (a + b);
    }
    return slope;
}

} // namespace

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    std::vector<Keyframe> k = keys;
    std::stable_sort(k.begin(), k.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (std::isnan(time) || time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;

    // With keys at 0, 1, 1 and 2, time 1 passes both equal keys and stops at i = 2, so the one
    // written later counts and the curve steps there.
    std::size_t i = 0;
    while (i + 2 < k.size() && time >= k[i + 1].time) ++i;
    const Keyframe& a = k[i];
    const Keyframe& b = k[i + 1];
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (time - a.time) / dt;
    if (!smooth) return a.value + (b.value - a.value) * s;

    std::vector<float> slope = MonotoneSlopes(k);
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * slope[i] + h01 * b.value + h11 * dt * slope[i + 1];
}
