#pragma once
#include <algorithm>

#include "engine/core/Vector.h"

namespace eng {

// An axis-aligned rectangle: x, y is the lower-left corner (screen pixels with y up, or
// world units, depending on who holds it).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }

    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    // Touching edges count, so a zero-size rectangle on a border still overlaps.
    constexpr bool Overlaps(const Rect& o) const {
        return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
    }
    // Empty (zero size at the nearer corner) when the two do not meet.
    Rect Intersection(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    Rect Encapsulate(Vector2 p) const {
        return MinMax(std::min(x, p.x), std::min(y, p.y), std::max(xMax(), p.x), std::max(yMax(), p.y));
    }
};

} // namespace eng
