/*
 * Converts between plain coordinates and a distance and angle around a center, using radians only
 * inside the trigonometry.
 */
#include "game/support/Polar.h"

#include <cmath>

Polar::Polar(eng::Vector2 origin, float length, float degrees) : center(origin), radius(length), angle(degrees) {}

Polar::Polar(eng::Vector2 origin, eng::Vector2 point)
    : center(origin), radius(eng::Vector2::Distance(origin, point)), angle(std::atan2(point.y - origin.y, point.x - origin.x) * ang) {}

eng::Vector2 Polar::ToVector2() const {
    float a = angle * rad;
    return center + eng::Vector2(std::cos(a), std::sin(a)) * radius;
}

eng::Vector2 Polar::ToVector2Start() const {
    float a = angle * rad;
    // Sine and cosine trade places, so 0 degrees points along +y and 90 along +x.
    return center + eng::Vector2(std::sin(a), std::cos(a)) * radius;
}
