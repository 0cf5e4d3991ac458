#include "tests/content/RunGame.h"

// Two story levels depend on the device and on what the player did before: the volume-key
// level must be playable where a device has no volume keys, and the rating level must ask
// for a rating at most once per installation. Both are played in the whole game.
namespace content_test {
namespace {

class StoryLevelPlatformRunTest : public LevelRun {
protected:
    RunResult PlayLevel(int level, const std::string& script, const std::string& options = "") {
        std::string file = (dir / "script.txt").string();
        // A fresh install opens with the introduction over the level; it is over by 4.5 s.
        std::ofstream(file) << "wait 4.5\nexpect level " << level << "\n" << script;
        return RunGame("--headless --data-dir " + (dir / "data").string() + " --level " + std::to_string(level) + " " + options +
                       " --script " + file);
    }
    static std::string Tail(const std::string& s) { return s.substr(s.size() > 3000 ? s.size() - 3000 : 0); }
};

// Where the on-screen volume key of the Santa level sits (its "+" half), in level units.
const char* const kTapOnScreenKeyThrice = "tap 3.15 1.1\nwait 0.2\ntap 3.15 1.1\nwait 0.2\ntap 3.15 1.1\nwait 4\n";

TEST_F(StoryLevelPlatformRunTest, WithoutVolumeKeysTheSantaLevelIsWonWithItsOnScreenKey) {
    RunResult r = PlayLevel(62, std::string(kTapOnScreenKeyThrice) + "expect screen SuccScreen\n", "--no-volume-keys");
    EXPECT_EQ(r.status, 0) << Tail(r.output);
    EXPECT_EQ(Count(r.output, "Pass Level :"), 1) << Tail(r.output);
}

TEST_F(StoryLevelPlatformRunTest, WithVolumeKeysTheOnScreenKeyIsNotThere) {
    RunResult r = PlayLevel(62, std::string(kTapOnScreenKeyThrice) + "expect no-screen SuccScreen\nexpect state Gaming\n");
    EXPECT_EQ(r.status, 0) << Tail(r.output);
}

TEST_F(StoryLevelPlatformRunTest, TheRatingIsAskedOnceAndNeverStandsInTheWay) {
    // Declined in the first run: the win comes all the same and the answer is kept.
    RunResult first = PlayLevel(87, "tap-object Games/BrainTeaser\nwait 0.5\ntap-ui Dialog/Later\nwait 4\n"
                                    "expect screen SuccScreen\nexpect setting RateAnswered 1\n");
    EXPECT_EQ(first.status, 0) << Tail(first.output);
    EXPECT_EQ(first.output.find("Open URL"), std::string::npos) << "declining opens no store page";
    // The same installation plays the level again: the right logo wins without a dialog.
    RunResult again = PlayLevel(87, "tap-object Games/BrainTeaser\nwait 4\nexpect screen SuccScreen\n");
    EXPECT_EQ(again.status, 0) << Tail(again.output);
    EXPECT_EQ(Count(again.output, "Pass Level :"), 1) << Tail(again.output);
}

} // namespace
} // namespace content_test
