/*
 * Plays L001_FindKey with its solution alone, then in a second test with a wrong try first.
 */
#include "tests/content/RunGame.h"

namespace {

using L001_FindKeyTest = content_test::LevelRun;

TEST_F(L001_FindKeyTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L001_FindKey");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(L001_FindKeyTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L001_FindKey");
    // Status 1 is wanted here: the script's check for a win after the wrong try has to fail, once.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L001_FindKey'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L001_FindKey\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
