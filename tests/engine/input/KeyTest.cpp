/*
 * Checks keyboard state and typed text as game code reads them. Each test queues changes through
 * the Inject calls, runs a frame with Frames, and only then asks Input what it sees, since a
 * queued change shows up when a frame runs. The tests pin down that a press and its release land
 * in different frames, that text keeps its place among key changes, and that key names convert
 * both ways.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

using KeyTest = TestWorld;

std::string KeyFlags(Key k) {
    std::string s;
    if (Input::GetKeyDown(k)) s += "D";
    if (Input::GetKey(k)) s += "H";
    if (Input::GetKeyUp(k)) s += "U";
    return s.empty() ? "-" : s;
}

TEST_F(KeyTest, KeysAreDownHeldAndUpInTheirFrames) {
    struct Row {
        const char* name;
        std::vector<std::vector<bool>> frames; // changes of Key::Up queued before each frame
        std::vector<std::string> seen;
    } rows[] = {
        {"press and hold", {{true}, {}, {false}, {}}, {"DH", "H", "U", "-"}},
        {"tapped between two frames", {{true, false}, {}, {}}, {"DH", "U", "-"}},
        {"repeated downs while held change nothing", {{true}, {true}, {true, false}}, {"DH", "H", "U"}},
        {"an up while up is ignored", {{false}, {}}, {"-", "-"}},
    };
    // In the tap row the release comes in the press frame, so it is put off: "DH" first, then "U"
    // with nothing newly queued. In the repeated-downs row the press is two frames old, so the
    // release in {true, false} shows at once.
    for (const auto& row : rows) {
        Restart();
        std::vector<std::string> seen;
        for (const auto& frame : row.frames) {
            for (bool down : frame) Input::InjectKey(Key::Up, down);
            Frames(1);
            seen.push_back(KeyFlags(Key::Up));
        }
        EXPECT_EQ(seen, row.seen) << row.name;
    }
}

TEST_F(KeyTest, KeysAreIndependentAndAliasesShareAKey) {
    Input::InjectKey(Key::LeftCtrl, true);
    Input::InjectKey(Key::Back, true);
    Input::InjectKey(Key::Plus, true);
    Frames(1);
    // Back was injected and Escape reads as down, likewise Plus and Equals: the alias pairs share
    // one state.
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyDown(Key::Equals));
    EXPECT_TRUE(Input::GetKey(Key::LeftCtrl));
    EXPECT_FALSE(Input::GetKey(Key::RightCtrl));
    EXPECT_FALSE(Input::GetKey(Key::KeypadPlus));
    EXPECT_FALSE(Input::GetKey(Key::None));
    EXPECT_FALSE(Input::GetKey(Key::Count));
}

TEST_F(KeyTest, TypedTextBelongsToTheFrameItArrivedIn) {
    Input::InjectText("ab");
    Input::InjectText("ć中");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "abć中");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "");
}

// The release is deferred because the press took effect in frame 1, and "x", queued behind it,
// must not overtake it.
TEST_F(KeyTest, TextWaitsBehindADeferredKeyToKeepItsOrder) {
    Input::InjectKey(Key::Backspace, true);
    Input::InjectKey(Key::Backspace, false);
    Input::InjectText("x");
    Frames(1);
    EXPECT_EQ(Input::inputString(), "");
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Backspace));
    EXPECT_EQ(Input::inputString(), "x");
}

TEST_F(KeyTest, InvalidUtf8IsReplacedAndLogged) {
    LogCapture log;
    Input::InjectText(std::string("a\xFF" "b\xC3", 4));
    Input::InjectText("\xED\xA0\x80"); // a UTF-16 surrogate written as UTF-8
    Frames(1);
    // Each bad byte becomes one U+FFFD (EF BF BD): one for FF, one for the cut-off C3, three for
    // the surrogate's bytes. The log counts once per injected text, hence 2.
    EXPECT_EQ(Input::inputString(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(log.Count("not valid UTF-8"), 2);
}

TEST_F(KeyTest, NamesParseBackToTheirKeys) {
    for (int i = 0; i < KeyCount; ++i) {
        Key k = static_cast<Key>(i);
        ASSERT_FALSE(KeyName(k).empty()) << i;
        EXPECT_EQ(ParseKey(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(ParseKey("back"), Key::Escape);
    EXPECT_EQ(ParseKey("plus"), Key::Equals);
    EXPECT_EQ(ParseKey("a"), Key::A);
    EXPECT_EQ(ParseKey("7"), Key::Digit7);
    EXPECT_EQ(ParseKey("f12"), Key::F12);
    EXPECT_EQ(ParseKey("volume-up"), Key::VolumeUp);
    // Matching is case-sensitive.
    EXPECT_EQ(ParseKey("Up"), std::nullopt);
    EXPECT_EQ(ParseKey(""), std::nullopt);
}

} // namespace
} // namespace eng::test
