/*
 * L015_Apples has to be won without a logged error, both straight away and after a wrong try.
 */
#include "tests/content/RunGame.h"

namespace {

using L015_ApplesTest = content_test::LevelRun;

TEST_F(L015_ApplesTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L015_Apples");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(L015_ApplesTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L015_Apples");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L015_Apples'"), 1) << r.output;
    // Matched as a full line, since the failure message above holds the same words inside quotes.
    EXPECT_EQ(Count(r.output, "\nLevel won: L015_Apples\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
