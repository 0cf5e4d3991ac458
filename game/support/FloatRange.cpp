/*
 * Turns text such as "1.5-3" into a range: it cuts at the dashes, trims each part and requires
 * both to be complete numbers.
 */
#include "game/support/FloatRange.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The whole part must be a number: "5x" is rejected rather than read as 5.
std::optional<float> ReadNumber(std::string_view part) {
    part = Trim(part);
    // std::from_chars does not accept a leading plus, so one is dropped first and "+5" reads as 5.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    return value;
}

} // namespace

FloatRange FloatRange::Parse(std::string_view text) {
    auto dash = text.find('-');
    if (dash != std::string_view::npos) {
        std::string_view rest = text.substr(dash + 1);
        auto min = ReadNumber(text.substr(0, dash));
        // Without a second dash, find returns npos and substr keeps the whole rest; "1-3-9" gives
        // 1 and 3.
        auto max = ReadNumber(rest.substr(0, rest.find('-')));
        if (min && max) return {*min, *max};
    }
    // Reached both when there is no dash and when either part fails to read.
    eng::Log::Error("FloatRange.Parse: cannot read \"", std::string(text), "\" as min-max");
    return {};
}
