/*
 * Turns the command line into an Options, stopping at the first bad argument with a message in
 * error. ParseOptions walks the arguments in order: flags set a bool, options with a value take
 * the next argument through one shared lambda, and the small parsers above it accept a value only
 * when its whole text fits. Options kept as plain text share a table of member pointers, so they
 * need no branch of their own. Fields are written as parsing goes, so after a false return out may
 * hold part of the line, and a repeated option keeps its last value.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/core/User.h"

namespace {

// from_chars skips no leading space and takes no plus sign, and the end check refuses leftovers,
// so "12x" and " 5" both fail. With an unsigned T a minus sign fails as well.
template <typename T> bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}

// A plain decimal number: no "nan", "inf" or hexadecimal, and finite.
bool ParseFloat(const char* text, float& out) {
    const std::string_view s(text);
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (!end || *end != '\0' || end == text || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    // Checked again after narrowing, since a value such as 1e39 is finite as a double but beyond
    // the range of a float.
    return std::isfinite(out);
}

// "WIDTHxHEIGHT" and nothing after it.
bool ParseSize(const char* text, int& w, int& h) {
    const std::string_view s(text);
    const size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    // Each side must be digits to its end. "450x800" splits into 450 and 800, while "450x800x2"
    // fails because the second part, "800x2", is not used up.
    auto whole = [](std::string_view part, int& out) {
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && part.front() != '-' && ec == std::errc() && p == part.data() + part.size();
    };
    return whole(s.substr(0, x), w) && whole(s.substr(x + 1), h);
}

// Options whose value is kept as text.
std::string Options::*TextOption(const std::string& arg) {
    // Pairs an option's name with the field it fills. A new text option needs just an entry here,
    // plus a check in ParseOptions if its value is restricted.
    static const std::pair<const char*, std::string Options::*> options[] = {
        {"--script", &Options::script},   {"--screenshot", &Options::screenshot}, {"--ad-sim", &Options::adSim},
        {"--remote-config", &Options::remoteConfig}, {"--country", &Options::country}, {"--language", &Options::language},
        {"--data-dir", &Options::dataDir}, {"--scene", &Options::scene}};
    for (auto& [name, member] : options)
        if (arg == name) return member;
    return nullptr;
}

} // namespace

const char* Usage() {
    return "usage: brainteaser [--headless [--sound]] [--data-dir DIR] [--script FILE] [--frames N | --seconds S]\n"
           "                   [--screenshot FILE.png] [--ad-sim FILE] [--remote-config FILE] [--country CC]\n"
           "                   [--language NAME] [--seed N] [--level N] [--scene NAME] [--window WxH]\n"
           "                   [--no-volume-keys] [--help-script]\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read it as an option. The next argument is
        // taken whatever it looks like, which lets "--seconds -1" reach the range check and its
        // clearer message.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") out.headless = true;
        else if (arg == "--no-volume-keys") out.noVolumeKeys = true;
        else if (arg == "--sound") out.sound = true;
        else if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--help-script") out.helpScript = true;
        else if (arg == "--frames") {
            int n = 0;
            if (!value(v)) return false;
            // The comma operator stores the message first and then returns false.
            if (!ParseNumber(v, n) || n < 0) return error = "--frames needs a whole number, not '" + std::string(v) + "'", false;
            out.frames = n;
        } else if (arg == "--seconds") {
            float s = 0;
            if (!value(v)) return false;
            // A million seconds is eleven days of frames.
            if (!ParseFloat(v, s) || s < 0 || s > 1e6f)
                return error = "--seconds needs a number of seconds from 0 to 1000000, not '" + std::string(v) + "'", false;
            out.seconds = s;
        } else if (arg == "--seed") {
            unsigned s = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, s)) return error = "--seed needs a whole number, not '" + std::string(v) + "'", false;
            out.seed = s;
        } else if (auto text = TextOption(arg)) {
            if (!value(v)) return false;
            std::string& slot = out.*text;
            slot = v;
            // The value is already in its field here, so these checks read the slot and a refused
            // value stays in out.
            if (arg == "--screenshot" && !slot.ends_with(".png")) return error = "--screenshot needs a .png file", false;
            if (arg == "--country" && (slot.size() != 2 || !std::isalpha(static_cast<unsigned char>(slot[0])) ||
                                       !std::isalpha(static_cast<unsigned char>(slot[1]))))
                return error = "--country needs a two-letter code such as us, not '" + slot + "'", false;
        } else if (arg == "--level") {
            int n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1 || n > User::kMaxLevel)
                return error = "--level needs a level number from 1 to " + std::to_string(User::kMaxLevel) + ", not '" +
                               std::string(v) + "'",
                       false;
            out.level = n;
        } else if (arg == "--window") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (!ParseSize(v, w, h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                return error = "--window needs WIDTHxHEIGHT, such as 450x800, not '" + std::string(v) + "'", false;
            out.windowWidth = w;
            out.windowHeight = h;
            out.windowSizeGiven = true;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // This asks whether the options were given, not whether they are nonzero, so "--frames 0
    // --seconds 5" is refused too.
    if (out.frames && out.seconds) {
        error = "--frames and --seconds cannot be used together";
        return false;
    }
    return true;
}
