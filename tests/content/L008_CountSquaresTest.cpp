/*
 * L008_CountSquares is played with the right answer alone and with a wrong try before it.
 */
#include "tests/content/RunGame.h"

namespace {

using L008_CountSquaresTest = content_test::LevelRun;

TEST_F(L008_CountSquaresTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L008_CountSquares");
    EXPECT_EQ(r.status, 0) << r.output;
    // Searched for apart from the status, so a run that wins but logs an error still fails the
    // test.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(L008_CountSquaresTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L008_CountSquares");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L008_CountSquares'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L008_CountSquares\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
