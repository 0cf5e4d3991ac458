/*
 * Plays L021_Panda in the game, by its solution alone and then by its wrong try followed by the
 * solution, and checks the output for wins, errors and swipes.
 */
#include "tests/content/RunGame.h"

namespace {

using L021_PandaTest = content_test::LevelRun;

TEST_F(L021_PandaTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L021_Panda");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(L021_PandaTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L021_Panda");
    EXPECT_EQ(r.status, 1) << r.output;
    // The script expects the win twice, so one failure together with one win line means only the
    // solution won.
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L021_Panda'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L021_Panda\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_GE(Count(r.output, "swipe end"), 2) << "every lifted finger ends a swipe";
}

} // namespace
