/*
 * Checks the script language without starting the game: lines of text go through the parser and
 * the error it reports is compared, and the help text is compared with the parser's own table of
 * verbs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScriptRunner.h"

namespace {

// Returns an empty string when the text parses, otherwise the parser's message; the parsed
// commands are dropped.
std::string ParseError(const std::string& text) {
    std::vector<ScriptRunner::Command> commands;
    std::string error;
    return ScriptRunner::Parse("s.txt", text, commands, error) ? std::string() : error;
}

TEST(ScriptLanguage, EachLineIsCheckedAgainstItsCommandsArguments) {
    // An empty second part means the script must parse; otherwise it is a fragment the message has
    // to contain.
    const std::pair<const char*, const char*> cases[] = {
        {"move 1 2\nmove 1 2 0.5\n", ""},
        {"move 1\n", "s.txt:1: 'move' takes 2 to 3 arguments"},
        {"wait 1\nrelease now\n", "s.txt:2: 'release' takes 0 arguments"},
        {"type\n", "'type' needs text"},
        {"type # is typed too\n", ""},
        {"expect\n", "'expect' needs text"},
        {"pinch 0 0 200\n", "'200' is not a factor from 0.01 to 100"},
        {"drag-object Ball 1 2 x\n", "'x' is not a number of seconds"},
        {"key back\nkey volume-up\n", ""},
        {"key sideways\n", "unknown key 'sideways'"},
        {"tapp 1 2\n", "unknown command 'tapp' (did you mean tap, type?)"},
        {"dance\n", "unknown command 'dance'"},
    };
    for (auto [text, error] : cases) {
        std::string found = ParseError(text);
        if (*error == '\0') EXPECT_EQ(found, "") << text;
        else EXPECT_NE(found.find(error), std::string::npos) << text << " gave: " << found;
    }
    // The fragment in the table would match with a suggestion after it too, so its absence is
    // checked here.
    EXPECT_EQ(ParseError("dance\n").find("did you mean"), std::string::npos);
}

TEST(ScriptLanguage, TheHelpHasALineForEveryCommandWithItsArguments) {
    const std::string help = ScriptRunner::Help();
    for (const ScriptRunner::Verb& verb : ScriptRunner::Verbs()) {
        // The newline and indent tie the match to the start of a help line. Required arguments
        // stand bare and optional ones in brackets, so arguments a and b, with b optional, give
        // "verb a [b]".
        std::string usage = std::string("\n  ") + verb.name;
        for (const ScriptRunner::Arg& a : verb.args) usage += a.optional ? std::string(" [") + a.name + "]" : std::string(" ") + a.name;
        EXPECT_NE(help.find(usage + " "), std::string::npos) << usage;
        EXPECT_NE(std::string(verb.help), "") << verb.name;
    }
}

} // namespace
