/*
 * Checks the solution of L018_PencilStars alone, and again after a wrong try in the same run.
 */
#include "tests/content/RunGame.h"

namespace {

using L018_PencilStarsTest = content_test::LevelRun;

TEST_F(L018_PencilStarsTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L018_PencilStars");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(L018_PencilStarsTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L018_PencilStars");
    // The status, the failure count and the message belong together: one failed check, and it is
    // the one for the win.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L018_PencilStars'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L018_PencilStars\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
