/*
 * Checks that L006_FoggyMirror is won by its solution and not by its wrong try.
 */
#include "tests/content/RunGame.h"

namespace {

using L006_FoggyMirrorTest = content_test::LevelRun;

TEST_F(L006_FoggyMirrorTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L006_FoggyMirror");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(L006_FoggyMirrorTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L006_FoggyMirror");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    // This message shows that no win had been logged when the script looked for one, so the wrong
    // try did not count.
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L006_FoggyMirror'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L006_FoggyMirror\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
