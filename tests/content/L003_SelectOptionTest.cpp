/*
 * L003_SelectOption must be won by its solution, also when a wrong try came before it.
 */
#include "tests/content/RunGame.h"

namespace {

using L003_SelectOptionTest = content_test::LevelRun;

TEST_F(L003_SelectOptionTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L003_SelectOption");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(L003_SelectOptionTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L003_SelectOption");
    // The run as a whole ends with 1 because of the one failed expectation, even though the level
    // is won later on.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L003_SelectOption'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L003_SelectOption\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
