// The command line: the bytes are split at NUL or newline into arguments. Whatever is
// accepted is in range.
#include <cmath>
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzTarget.h"
#include "game/core/User.h"

BT_FUZZ_TARGET(options) {
    std::vector<std::string> args{"brainteaser"};
    std::string current;
    // The program name is already in args, so the input supplies at most 63 arguments and any
    // bytes after them are ignored. Two separators in a row give an empty argument: "a\n\nb"
    // becomes "a", "" and "b".
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not grow or change from here on.
    // The closing null matches the argv that main receives.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    Options options;
    std::string error;
    if (!ParseOptions(static_cast<int>(args.size()), argv.data(), options, error)) {
        if (error.empty()) fuzz::Fail("a refused command line without a message");
        return 0;
    }
    // NaN fails both comparisons, so the finite test is what catches it.
    if (options.seconds && (!std::isfinite(*options.seconds) || *options.seconds < 0 || *options.seconds > 1e6f))
        fuzz::Fail("--seconds " + std::to_string(*options.seconds));
    if (options.frames && *options.frames < 0) fuzz::Fail("--frames below 0");
    if (options.level && (*options.level < 1 || *options.level > User::kMaxLevel)) fuzz::Fail("--level out of range");
    if (options.windowWidth < 64 || options.windowWidth > 8192 || options.windowHeight < 64 || options.windowHeight > 8192)
        fuzz::Fail("--window out of range");
    return 0;
}
