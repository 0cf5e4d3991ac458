#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// JSON text from files and from outside the game. Nesting deeper than kMaxJsonDepth is
// refused: copying, printing or walking a deeper tree recurses once per level and would
// overflow the stack (the game's own files nest 16 deep at most).
constexpr int kMaxJsonDepth = 64;

// Parses text, with comments allowed when asked. Throws LoadError naming `source` on a
// syntax error or too deep nesting.
nlohmann::json ParseJson(std::string_view text, const std::string& source, bool comments = true);
// The same without throwing: nothing, with the reason (naming `source`) in error.
std::optional<nlohmann::json> TryParseJson(std::string_view text, const std::string& source, std::string& error,
                                           bool comments = true);

} // namespace eng
