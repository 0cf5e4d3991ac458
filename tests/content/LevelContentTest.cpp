#include <map>
#include <set>

#include "tests/content/RunGame.h"

// Every authored level, found in the level table and its folder, is played inside the whole
// game from a fresh install: its solution wins and opens the success screen; its wrong try
// shows the wrong mark, wins nothing and leaves the level playable. A new level is picked up
// with no change here.
namespace content_test {
namespace {

class LevelContentTest : public LevelRun, public ::testing::WithParamInterface<AuthoredLevel> {
protected:
    RunResult PlayLevel(const std::string& script) {
        std::string file = (dir / "script.txt").string();
        std::ofstream(file) << "wait 3\nexpect level " << GetParam().level << "\n" << script;
        return RunGame("--headless --data-dir " + (dir / "data").string() + " --level " + std::to_string(GetParam().level) +
                       " --script " + file);
    }
    static std::string Tail(const std::string& s) { return s.substr(s.size() > 3000 ? s.size() - 3000 : 0); }
};

// What some levels' runs must also write, beyond winning.
struct ExtraCheck {
    std::string line;
    int atLeast = 1;
};
const std::map<std::string, ExtraCheck> kSolutionChecks = {
    {"L005_WriteNum", {"Keyboard: shown (number pad)"}},
    {"L012_Piano", {"Keyboard: shown (text)"}},
    {"L042_OpenDoor", {"Keyboard: shown (text)"}},
    // The rate button hands the player to the store page.
    {"L087_BestGame", {"Open URL: market://details?id=com.studio.brainteaser"}},
};
// Scripts whose wrong tries are answered in the picture itself (a rejected drawing fades, a
// piece falls back) rather than with the wrong mark.
const std::set<std::string> kScriptsWithoutWrongMark = {"Level_PencilCommon1", "Level_Puzzle"};
// Puzzles that mark a piece put into another piece's place (WrongSlotMark).
const std::set<std::string> kLevelsWithWrongMark = {"L068_BrokenPlate", "L098_Dinosaur"};
const std::map<std::string, ExtraCheck> kWrongTryChecks = {
    // Every lifted finger ends a swipe.
    {"L021_Panda", {"swipe end", 2}},
};

TEST_P(LevelContentTest, TheSolutionWinsAndOpensTheSuccessScreen) {
    RunResult r = PlayLevel("solve\nwait 4.5\nexpect screen SuccScreen\n");
    EXPECT_EQ(r.status, 0) << Tail(r.output);
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << Tail(r.output);
    if (auto extra = kSolutionChecks.find(GetParam().name); extra != kSolutionChecks.end()) {
        EXPECT_GE(Count(r.output, extra->second.line), extra->second.atLeast) << Tail(r.output);
    }
    if (GetParam().name == "L005_WriteNum") {
        EXPECT_NE(r.output.find("Keyboard: hidden"), std::string::npos) << "the number pad goes at the end of editing";
    }
}

TEST_P(LevelContentTest, TheWrongTryShowsTheWrongMarkWinsNothingAndTheLevelPlaysOn) {
    std::string wrong = ReadAsset("levels/" + GetParam().name + "/wrong.txt");
    ASSERT_FALSE(wrong.empty()) << "no wrong.txt in the level's folder";
    bool marked = !kScriptsWithoutWrongMark.count(GetParam().script) || kLevelsWithWrongMark.count(GetParam().name);
    RunResult r = PlayLevel(wrong + "\nwait 3\n" + (marked ? "expect wrong-mark\n" : "") +
                            "expect state Gaming\nexpect no-screen SuccScreen\n"
                            "solve\nwait 4.5\nexpect screen SuccScreen\n");
    EXPECT_EQ(r.status, 0) << Tail(r.output);
    EXPECT_EQ(Count(r.output, "Pass Level :"), 1) << Tail(r.output);
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << Tail(r.output);
    if (auto extra = kWrongTryChecks.find(GetParam().name); extra != kWrongTryChecks.end()) {
        EXPECT_GE(Count(r.output, extra->second.line), extra->second.atLeast) << Tail(r.output);
    }
}

INSTANTIATE_TEST_SUITE_P(Authored, LevelContentTest, ::testing::ValuesIn(AuthoredLevels()),
                         [](const ::testing::TestParamInfo<AuthoredLevel>& info) { return info.param.name; });

} // namespace
} // namespace content_test
