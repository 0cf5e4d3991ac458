/*
 * Plays L004_ThirstyBird to a win, directly and after a wrong try, and wants no error logged
 * either way.
 */
#include "tests/content/RunGame.h"

namespace {

using L004_ThirstyBirdTest = content_test::LevelRun;

TEST_F(L004_ThirstyBirdTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L004_ThirstyBird");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(L004_ThirstyBirdTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L004_ThirstyBird");
    EXPECT_EQ(r.status, 1) << r.output;
    // Exactly one failure is allowed: the missing win line checked next. A second one would mean
    // that another step went wrong.
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L004_ThirstyBird'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L004_ThirstyBird\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
