#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// Reads a whole file that a parser is about to take in: a directory is refused, and so is
// anything longer than maxBytes, so a path like /dev/zero fails at once instead of filling
// the memory. On failure returns nothing and says why in error ("it is a folder, not a file").
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& error);

} // namespace eng
