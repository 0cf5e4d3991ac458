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
        script += "expect level " + std::to_string(authored[i].level) + "\nsolve\nwait 4.5\nexpect screen SuccScreen\n";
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

} // namespace
} // namespace content_test
