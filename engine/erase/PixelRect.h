#pragma once
#include <algorithm>

namespace eng {

// A block of whole pixels of an image, [xMin, xMax) x [yMin, yMax); empty when either
// side has no length. The erase kit passes these around as the part of a mask that a
// stamp touched, so that only those rows are copied into the picture.
struct PixelRect {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    bool empty() const { return xMax <= xMin || yMax <= yMin; }
    int width() const { return std::max(0, xMax - xMin); }
    int height() const { return std::max(0, yMax - yMin); }
    bool operator==(const PixelRect&) const = default;

    PixelRect Union(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax), std::max(yMax, o.yMax)};
    }
    PixelRect Intersect(const PixelRect& o) const {
        PixelRect r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
        return r.empty() ? PixelRect{} : r;
    }
};

} // namespace eng
