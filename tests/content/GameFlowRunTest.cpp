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

struct AuthoredRow {
    int id;
    std::string name;
};

std::vector<AuthoredRow> AuthoredRows() {
    std::vector<AuthoredRow> rows;
    auto table = nlohmann::json::parse(ReadAsset("Table/LevelTable_LevelDatas_a.json"), nullptr, false, true);
    if (!table.is_object()) return rows;
    for (const auto& row : table["LevelDatas"]) {
        std::string name = row.value("Name", "");
        if (fs::exists(fs::path(BT_ASSETS_DIR) / "levels" / (name + ".json"))) rows.push_back({row.value("LevelID", 0), name});
    }
    return rows;
}

class WholeGameLevelTest : public GameFlowRunTest, public ::testing::WithParamInterface<AuthoredRow> {};

// Each authored level is won by its solution inside the whole game, from a fresh install.
TEST_P(WholeGameLevelTest, SolutionWinsAndOpensTheSuccessScreen) {
    const AuthoredRow& row = GetParam();
    RunResult r = PlayGame("wait 3\nexpect level " + std::to_string(row.id) + "\nsolve\nwait 4.5\nexpect screen SuccScreen\n",
                           "--level " + std::to_string(row.id));
    EXPECT_EQ(r.status, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
}

INSTANTIATE_TEST_SUITE_P(Authored, WholeGameLevelTest, ::testing::ValuesIn(AuthoredRows()),
                         [](const ::testing::TestParamInfo<AuthoredRow>& info) { return info.param.name; });

} // namespace
} // namespace content_test
