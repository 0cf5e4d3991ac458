// The QA script language: any text either parses or is refused with a message, and every
// number a parsed command carries is finite, so no wait or glide can last for ever.
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "fuzz/FuzzTarget.h"

BT_FUZZ_TARGET(script) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptRunner::Command> commands;
    std::string error;
    if (!ScriptRunner::Parse("fuzz.txt", text, commands, error)) {
        if (error.empty()) fuzz::Fail("a refused script without a message");
        return 0;
    }
    static const std::set<std::string> numeric = {"wait", "frames", "press", "move", "tap", "pinch", "two", "play"};
    for (const auto& c : commands) {
        if (!numeric.count(c.verb) && c.verb != "drag-object") continue;
        for (size_t i = c.verb == "drag-object" ? 1 : 0; i < c.args.size(); ++i) {
            const double v = std::strtod(c.args[i].c_str(), nullptr);
            if (!std::isfinite(v) || std::fabs(v) > 1e7) fuzz::Fail("'" + c.verb + "' took the number " + c.args[i]);
        }
    }
    return 0;
}
