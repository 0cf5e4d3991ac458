#include <nlohmann/json.hpp>

#include "tests/content/RunGame.h"

namespace content_test {
namespace {

class GameFlowRunTest : public LevelRun {
protected:
    RunResult PlayGame(const std::string& script, const std::string& extra = "") {
        std::string file = (dir / "script.txt").string();
        std::ofstream(file) << script;
        return RunGame("--headless --data-dir " + (dir / "data").string() + " --script " + file + " " + extra);
    }

    std::vector<nlohmann::json> AnalyticsEvents() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
        return out;
    }
};

// A new player wins level 1, goes on to level 2, and comes back to it after a restart.
TEST_F(GameFlowRunTest, FirstLevelWonThenTheNextOneStartsAndIsRememberedAcrossRuns) {
    RunResult first = PlayGame(
        "wait 3\n"
        "expect level 1\nexpect state Gaming\n"
        "solve\nwait 4.5\n"
        "expect screen SuccScreen\nexpect state Result\n"
        "tap-ui SuccScreen/BtnNext\nwait 2\n"
        "expect level 2\nexpect state Gaming\nexpect no-screen SuccScreen\n");
    ASSERT_EQ(first.status, 0) << first.output;

    std::ifstream logFile(dir / "data" / "log.txt");
    std::stringstream logText;
    logText << logFile.rdbuf();
    EXPECT_NE(logText.str().find("Pass Level :1"), std::string::npos);

    bool started = false, completed = false;
    for (const auto& e : AnalyticsEvents()) {
        if (e.value("kind", "") != "progression") continue;
        if (e.value("event_id", "") == "Start:game:level:1")
            started = e["progression01"] == "game" && e["progression02"] == "level" && e["progression03"] == "1";
        if (e.value("event_id", "") == "Complete:game:level:1")
            completed = e["progression01"] == "game" && e["progression02"] == "level" && e["progression03"] == "1";
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(completed);

    RunResult second = PlayGame("wait 1\nexpect level 2\nexpect state Gaming\nexpect no-screen FirstStartScreen\n");
    EXPECT_EQ(second.status, 0) << second.output;
}

// A new player wins level after level; a row not made yet is played past, never a dead end.
TEST_F(GameFlowRunTest, ANewPlayerWinsTheFirstLevelsInARowAndTheNextButtonSkipsRowsNotMadeYet) {
    std::vector<AuthoredLevel> authored = AuthoredLevels();
    ASSERT_GE(authored.size(), 9u);
    std::string script = "wait 3\n";
    for (size_t i = 0; i + 1 < 9 && i + 1 < authored.size(); ++i) {
        // Long enough for an interstitial before the success screen, which the shipped pacing
        // brings once a minute from the fifth level passed.
        script += "expect level " + std::to_string(authored[i].level) + "\nsolve\nwait 7\nexpect screen SuccScreen\n";
        script += "tap-ui SuccScreen/BtnNext\nwait 3.5\n";
        // A skin reward offer (every fifth first pass) is declined.
        if ((i + 1) % 5 == 0) script += "tap-ui SkinReward/BtnCancel\nwait 1.5\n";
    }
    script += "expect level " + std::to_string(authored[8].level) + "\nexpect state Gaming\n";
    RunResult r = PlayGame(script);
    EXPECT_EQ(r.status, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
    for (int row = authored[7].level + 1; row < authored[8].level; ++row)
        EXPECT_NE(r.output.find("Level " + std::to_string(row) + " (row " + std::to_string(row) + ") cannot be made: skipped"), std::string::npos);
}

// With the remote pacing the game ships with, a new player who plays levels 1 to 8 in one go
// sees no interstitial before the 5th level is passed and at most one in all (a minute apart).
TEST_F(GameFlowRunTest, TheShippedPacingShowsAtMostOneInterstitialInTheFirstEightLevelsNoneBeforeTheFifth) {
    auto next = [](int level) {
        std::string s = "expect level " + std::to_string(level) + "\nsolve\nwait 7\nexpect screen SuccScreen\n"
                        "tap-ui SuccScreen/BtnNext\nwait 4\n";
        // The fifth first pass offers a vehicle first.
        if (level == 5) s += "tap-ui SkinReward/BtnCancel\nwait 2\n";
        return s;
    };
    std::string script = "wait 1.5\ntap 0 0\nwait 1\n";
    for (int level = 1; level <= 7; ++level) script += next(level);
    script += "expect level 8\nsolve\nwait 7\nexpect screen SuccScreen\n";
    RunResult r = PlayGame(script);
    ASSERT_EQ(r.status, 0) << r.output;

    int shown = 0, passed = 0, passedAtFirstShow = -1;
    for (const auto& e : AnalyticsEvents()) {
        if (e.value("kind", "") == "progression" && e.value("event_id", "").rfind("Complete:game:level:", 0) == 0) ++passed;
        if (e.value("kind", "") == "ad" && e.value("action", "") == "show" && e.value("ad_type", "") == "interstitial") {
            if (shown++ == 0) passedAtFirstShow = passed;
        }
    }
    EXPECT_EQ(passed, 8);
    EXPECT_LE(shown, 1);
    if (shown > 0) {
        EXPECT_GE(passedAtFirstShow, 5) << "no interstitial before the 5th level passed";
    }
}

// The back key, as "key back" in a script: the hint popup closes, the play screen goes to the
// level list, the level list asks whether to quit, and back again answers no.
TEST_F(GameFlowRunTest, TheBackKeyStepsBackOneScreenAtATime) {
    RunResult r = PlayGame(
        "wait 1.5\ntap 0 0\nwait 1\n"
        "tap-ui GameScreen/BtnHint\nwait 0.5\nexpect screen HintScreen\n"
        "key back\nwait 0.3\nexpect no-screen HintScreen\nexpect screen GameScreen\nexpect state Gaming\n"
        "key back\nwait 0.3\nexpect state Hall\nexpect screen MainScreen\nexpect no-screen QuitScreen\n"
        "key back\nwait 0.3\nexpect screen QuitScreen\n"
        "key back\nwait 0.3\nexpect no-screen QuitScreen\nexpect screen MainScreen\n"
        "key back\nwait 0.3\ntap-ui QuitScreen/BtnYes\nwait 1\nexpect log this line is never reached\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Application: quit"), std::string::npos) << "yes ends the game on the desktop";
}

} // namespace
} // namespace content_test
