/*
 * Plays L012_Piano with and without a wrong try first; the plain solution run also has to bring up
 * the text keyboard.
 */
#include "tests/content/RunGame.h"

namespace {

using L012_PianoTest = content_test::LevelRun;

TEST_F(L012_PianoTest, TheSolutionWins) {
    content_test::RunResult r = PlaySolution("L012_Piano");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // The answer field asks the phone for its text keyboard.
    EXPECT_NE(r.output.find("Keyboard: shown (text)"), std::string::npos) << r.output;
}

TEST_F(L012_PianoTest, TheWrongTryDoesNotWinAndTheLevelPlaysOn) {
    content_test::RunResult r = PlayWrongTryThenSolution("L012_Piano");
    EXPECT_EQ(r.status, 1) << r.output;
    // The failed expectation is the proof that the wrong try did not win, so it is counted rather
    // than forbidden.
    EXPECT_EQ(Count(r.output, "expect failed"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "no log line with 'Level won: L012_Piano'"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "\nLevel won: L012_Piano\n"), 1) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace
