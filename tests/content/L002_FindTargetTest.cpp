/*
 * Runs L002_FindTarget on its solution, and separately on a wrong try followed by that solution.
 */
#include "tests/content/RunGame.h"

namespace {

using L002_FindTargetTest = content_test::LevelRun;

TEST_F(L002_FindTargetTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L002_FindTarget");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(L002_FindTargetTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L002_FindTarget");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L002_FindTarget'"), 1) << r.output;
    // The newlines match the win line itself, not the failure message that quotes the same words;
    // one match means the solution still won.
    EXPECT_EQ(Count(r.output, "\nLevel won: L002_FindTarget\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
