/*
 * Holds L010_GuessBall to two rules: its solution wins, and its wrong try neither wins nor ends
 * the level.
 */
#include "tests/content/RunGame.h"

namespace {

using L010_GuessBallTest = content_test::LevelRun;

TEST_F(L010_GuessBallTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L010_GuessBall");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(L010_GuessBallTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L010_GuessBall");
    // A status of 0 would mean the win was already logged after the wrong try.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L010_GuessBall'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L010_GuessBall\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
