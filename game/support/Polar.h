#pragma once
#include "engine/core/Vector.h"

// A point given by its distance and direction from a center; angle in degrees.
struct Polar {
    static constexpr float rad = 0.017453292f;
    static constexpr float ang = 57.29578f;

    eng::Vector2 center;
    float radius = 0;
    float angle = 0;

    Polar() = default;
    Polar(eng::Vector2 origin, float length, float degrees);
    // Radius and angle of point as seen from origin; the angle runs counter-clockwise from the x axis,
    // in (-180, 180].
    Polar(eng::Vector2 origin, eng::Vector2 point);

    // The angle taken counter-clockwise from the x axis.
    eng::Vector2 ToVector2() const;
    // The angle taken clockwise from the y axis, as a clock hand turns.
    eng::Vector2 ToVector2Start() const;
};
