/*
 * Plays L019_Heart in the game, once with its solution and once with its wrong try before the
 * solution, and judges both by exit status and output.
 */
#include "tests/content/RunGame.h"

namespace {

using L019_HeartTest = content_test::LevelRun;

TEST_F(L019_HeartTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L019_Heart");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(L019_HeartTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L019_Heart");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L019_Heart'"), 1) << r.output;
    // The newlines demand a whole output line, so the failure message that quotes the same words
    // is not counted.
    EXPECT_EQ(Count(r.output, "\nLevel won: L019_Heart\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
