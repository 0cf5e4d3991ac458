#pragma once
#include <string_view>

// An inclusive range of floats, set on components in the scenes or read from text as "min-max".
struct FloatRange {
    float Min = 0;
    float Max = 0;

    constexpr bool In(float v) const { return Min <= v && v <= Max; }
    constexpr float Midlle() const { return (Min + Max) * 0.5f; }
    constexpr float Distance() const { return Max - Min; }
    // Where x lies in the range, 0 at Min and 1 at Max; not clamped, and undefined (inf or NaN) for
    // a range of zero width.
    constexpr float Percent(float x) const { return (x - Min) / (Max - Min); }

    // Reads "min-max". The text is split at every "-", so a negative bound cannot be written; parts
    // after the second are ignored. Text that does not hold two numbers logs an error and gives 0-0.
    static FloatRange Parse(std::string_view text);
};
