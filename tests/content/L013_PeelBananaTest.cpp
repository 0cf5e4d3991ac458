/*
 * Runs L013_PeelBanana through its solution, then through a wrong try with the solution after it.
 */
#include "tests/content/RunGame.h"

namespace {

using L013_PeelBananaTest = content_test::LevelRun;

TEST_F(L013_PeelBananaTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L013_PeelBanana");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(L013_PeelBananaTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L013_PeelBanana");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L013_PeelBanana'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L013_PeelBanana\n"), 1) << r.output;
    // The expected failure is no excuse for other trouble: an [error] line anywhere in the output
    // fails the test.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
