/*
 * Writes a script that taps the two ad buttons of the demo scene, runs the game on it and counts
 * the callback lines in the output.
 */
#include <fstream>
#include <string>

#include "tests/content/RunGame.h"

namespace content_test {
namespace {

// The ad demo scene played headless: its buttons reach the orchestrator and the callback of
// each request arrives once.
TEST(AdsDemoSceneTest, TheRewardedVideoButtonDeliversOneRewardAndTheInterstitialButtonOneShow) {
    fs::path dir = fs::temp_directory_path() / ("bt-ads-demo-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string script = (dir / "script.txt").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game opens it. The last wait leaves time for a second, unwanted callback to show
    // up in the log.
    std::ofstream(script) << "wait 6\n"
                             "tap-ui Canvas/BtnRewarded\n"
                             "wait 5\n"
                             "expect log Ad demo: rewarded video callback (true, true, NetA): rewarded\n"
                             "tap-ui Canvas/BtnInterstitial\n"
                             "wait 4\n"
                             "expect log Ad demo: interstitial callback (true, false, NetA): shown\n"
                             "wait 3\n";
    RunResult r = RunGame("--headless --seed 1 --data-dir " + (dir / "data").string() + " --scene AdsDemo --script " + script);
    // Removed before the first assertion, so a failed run leaves no folder behind.
    fs::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.output;
    // The script's expectations prove that a callback came; counting proves it came only once.
    auto count = [&](const std::string& part) {
        int n = 0;
        for (size_t at = r.output.find(part); at != std::string::npos; at = r.output.find(part, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Ad demo: rewarded video callback"), 1);
    EXPECT_EQ(count("Ad demo: interstitial callback"), 1);
}

} // namespace
} // namespace content_test
