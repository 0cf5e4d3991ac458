/*
 * Plays L026_Puzzle in the game, solved directly and solved after its wrong try, and reads the
 * result from exit status and output.
 */
#include "tests/content/RunGame.h"

namespace {

using L026_PuzzleTest = content_test::LevelRun;

TEST_F(L026_PuzzleTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L026_Puzzle");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(L026_PuzzleTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L026_Puzzle");
    // The run ends with 1 although the solution wins in the end, because the win expected after
    // the wrong try must fail.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L026_Puzzle'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L026_Puzzle\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
