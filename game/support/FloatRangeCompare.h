#pragma once
#include <cmath>
#include <cstddef>
#include <functional>

#include "game/support/FloatRange.h"

// Keys ranges by their lower bound: Min values closer than 0.0001 are the same key and Max is not
// looked at. One object serves as both hash and equality of an unordered container:
//   std::unordered_map<FloatRange, V, FloatRangeCompare, FloatRangeCompare>
// The hash is that of Min itself, so the tolerance only forgives differences between keys that hash
// alike; a lookup is reliable only with the very Min the key was stored with.
struct FloatRangeCompare {
    static constexpr float Tolerance = 0.0001f;

    bool operator()(const FloatRange& a, const FloatRange& b) const { return std::fabs(a.Min - b.Min) < Tolerance; }
    std::size_t operator()(const FloatRange& r) const { return std::hash<float>{}(r.Min); }
};
