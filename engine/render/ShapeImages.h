#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// White pictures of plain shapes for "shape:NAME" sprites (names in Sprite.h): size x
// size RGBA, bottom row first, edges anti-aliased. Empty for an unknown name.
std::vector<uint8_t> MakeShapeImage(std::string_view name, int size);

// A white width x height rectangle with corners rounded to `radius` pixels (at most half
// the shorter side): interface panels and buttons of any proportion keep round corners.
std::vector<uint8_t> MakeRoundedRectImage(int width, int height, float radius);

} // namespace eng
