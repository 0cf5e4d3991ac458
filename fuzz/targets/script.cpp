// The QA script language: any text either parses or is refused with a message, and every
// number a parsed command carries is finite, so no wait or glide can last for ever.
#include <cmath>
#include <cstdlib>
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
    using Kind = ScriptRunner::ArgKind;
    for (const auto& c : commands) {
        const ScriptRunner::Verb* verb = ScriptRunner::FindVerb(c.verb);
        if (!verb) fuzz::Fail("a parsed command '" + c.verb + "' that is not in the table");
        for (size_t i = 0; i < c.args.size() && i < verb->args.size(); ++i) {
            const Kind kind = verb->args[i].kind;
            if (kind == Kind::Word || kind == Kind::Key || kind == Kind::Text) continue;
            const double v = std::strtod(c.args[i].c_str(), nullptr);
            if (!std::isfinite(v) || std::fabs(v) > 1e7) fuzz::Fail("'" + c.verb + "' took the number " + c.args[i]);
        }
    }
    return 0;
}
