#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// White pictures of plain shapes for "shape:NAME" sprites (names in Sprite.h): size x
// size RGBA, bottom row first, edges anti-aliased. Empty for an unknown name.
std::vector<uint8_t> MakeShapeImage(std::string_view name, int size);

} // namespace eng
