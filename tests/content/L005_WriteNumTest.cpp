#include "tests/content/RunGame.h"

namespace {

using L005_WriteNumTest = content_test::LevelRun;

TEST_F(L005_WriteNumTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L005_WriteNum");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // The answer field asks the phone for its number pad and lets it go at the end of editing.
    EXPECT_NE(r.output.find("Keyboard: shown (number pad)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Keyboard: hidden"), std::string::npos) << r.output;
}

TEST_F(L005_WriteNumTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L005_WriteNum");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L005_WriteNum'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L005_WriteNum\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
