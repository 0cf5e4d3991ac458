#pragma once
#include <vector>

#include "engine/erase/AlphaMask.h"
#include "engine/erase/PixelRect.h"

namespace eng {

// The solid part of a mask as a few rectangles, for the mask collider. A collider path
// cannot cut holes (an outline around a cover with a hole rubbed in its middle would
// still cover the hole), so the shape is built from convex pieces instead: the mask is
// seen as a grid of cells of `cellSize` pixels, a cell is solid when at least half of
// its pixels are, each row's solid cells join into runs, and runs that repeat in the
// rows above grow into one taller rectangle.
//
// Half a cell rather than any pixel: what a soft brush leaves at the rim of a rubbed
// spot, and single specks, should not keep a target under them covered.
class MaskBoxes {
public:
    static std::vector<PixelRect> Build(const AlphaMask& mask, int cellSize);
};

} // namespace eng
