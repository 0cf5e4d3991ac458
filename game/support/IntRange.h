#pragma once

// An inclusive range of ints, set on components in the scenes.
struct IntRange {
    int Min = 0;
    int Max = 0;

    constexpr bool In(int v) const { return Min <= v && v <= Max; }
};
