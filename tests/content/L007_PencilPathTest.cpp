/*
 * Plays L007_PencilPath by its solution, and in another run by a wrong try and then the solution.
 */
#include "tests/content/RunGame.h"

namespace {

using L007_PencilPathTest = content_test::LevelRun;

TEST_F(L007_PencilPathTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L007_PencilPath");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(L007_PencilPathTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L007_PencilPath");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L007_PencilPath'"), 1) << r.output;
    // One win line in the whole output: the wrong try left the level playable, and the win was
    // logged only once.
    EXPECT_EQ(Count(r.output, "\nLevel won: L007_PencilPath\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
