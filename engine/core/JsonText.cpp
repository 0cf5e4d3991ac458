/*
 * Parses JSON under a nesting limit and turns parser failures into one error type that names the
 * source. ParseJson does the work and throws; TryParseJson wraps it and hands the message back
 * instead.
 */
#include "engine/core/JsonText.h"

#include "engine/reflect/LoadError.h"

namespace eng {
namespace {

struct TooDeep {
    std::string nearKey;
};

} // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& source, bool comments) {
    using Event = nlohmann::json::parse_event_t;
    std::string lastKey;
    // The callback hears of every container before it is entered, with the depth of its parent.
    auto limit = [&lastKey](int depth, Event event, nlohmann::json& parsed) {
        // Kept so the error can point near the place; inside nested arrays this is the last key
        // read before them.
        if (event == Event::key && parsed.is_string()) lastKey = parsed.get<std::string>();
        // The outermost container arrives with depth 0, so the 64th level has depth 63 and passes,
        // while the 65th has 64 and throws.
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth) throw TooDeep{lastKey};
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limit, true, comments);
    } catch (const TooDeep& e) {
        throw LoadError(source + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" +
                        (e.nearKey.empty() ? std::string() : " (at \"" + e.nearKey + "\")"));
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(source + ": " + e.what());
    }
}

std::optional<nlohmann::json> TryParseJson(std::string_view text, const std::string& source, std::string& error,
                                           bool comments) {
    try {
        return ParseJson(text, source, comments);
    } catch (const LoadError& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace eng
