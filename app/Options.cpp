#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

template <typename T> bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}

bool ParseFloat(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end && *end == '\0' && end != text;
}

// Options whose value is kept as text.
std::string Options::*TextOption(const std::string& arg) {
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
           "                   [--language NAME] [--seed N] [--level N] [--scene NAME] [--window WxH]\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
        else if (arg == "--sound") out.sound = true;
        else if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--frames") {
            int n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0) return error = "--frames needs a whole number, not '" + std::string(v) + "'", false;
            out.frames = n;
        } else if (arg == "--seconds") {
            float s = 0;
            if (!value(v)) return false;
            if (!ParseFloat(v, s) || s < 0) return error = "--seconds needs a number of seconds, not '" + std::string(v) + "'", false;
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
            if (arg == "--screenshot" && !slot.ends_with(".png")) return error = "--screenshot needs a .png file", false;
            if (arg == "--country" && (slot.size() != 2 || !std::isalpha(static_cast<unsigned char>(slot[0])) ||
                                       !std::isalpha(static_cast<unsigned char>(slot[1]))))
                return error = "--country needs a two-letter code such as us, not '" + slot + "'", false;
        } else if (arg == "--level") {
            int n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1) return error = "--level needs a level number from 1, not '" + std::string(v) + "'", false;
            out.level = n;
        } else if (arg == "--window") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
                return error = "--window needs WIDTHxHEIGHT, such as 450x800, not '" + std::string(v) + "'", false;
            out.windowWidth = w;
            out.windowHeight = h;
            out.windowSizeGiven = true;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    if (out.frames && out.seconds) {
        error = "--frames and --seconds cannot be used together";
        return false;
    }
    return true;
}
