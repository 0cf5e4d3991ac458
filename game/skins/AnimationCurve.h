#pragma once
#include <vector>

#include "engine/reflect/TypeRegistry.h"

// One point of an AnimationCurve.
struct Keyframe {
    float time = 0;
    float value = 0;

    static void Describe(eng::TypeBuilder<Keyframe>& t) {
        t.Field("time", &Keyframe::time).Field("value", &Keyframe::value);
    }
};

// A value over time, authored as keys on a component (the shop's roulette pacing). The
// engine's clip curves drive properties of objects by path; this one only answers
// Evaluate, so designers can shape a number without an animation clip.
//
// Keys are kept in the order written and read as sorted by time. Before the first key the
// curve holds the first value, after the last it holds the last; without keys it is 0.
// Between keys it blends linearly, or, when smooth, along a monotone cubic through the keys
// (Fritsch-Carlson): the curve bends without overshooting, so a rising set of keys never
// dips or peaks between them.
//
// Scenes write {"smooth": true, "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;
    bool smooth = false;

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> k, bool isSmooth = false) : keys(std::move(k)), smooth(isSmooth) {}

    // The straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    static void Describe(eng::TypeBuilder<AnimationCurve>& t) {
        t.Field("keys", &AnimationCurve::keys).Field("smooth", &AnimationCurve::smooth);
    }
};
