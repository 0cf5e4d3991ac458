#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace content_test {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;
};

// Runs the game binary through the shell and returns its exit status and output.
inline RunResult RunGame(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + BT_BINARY + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(BT_ASSETS_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A row of the level table whose level folder holds its prefab.
struct AuthoredLevel {
    int level;  // the level number that plays the row (LevelID)
    std::string name;
    std::string script;  // the level script on the prefab's root
};

inline void PrintTo(const AuthoredLevel& a, std::ostream* os) { *os << a.name; }

// Every authored level, in table order: what the content tests play, with no list of their own.
inline std::vector<AuthoredLevel> AuthoredLevels() {
    std::vector<AuthoredLevel> out;
    auto table = nlohmann::json::parse(ReadAsset("Table/LevelTable_LevelDatas_a.json"), nullptr, false, true);
    if (!table.is_object() || !table.contains("LevelDatas")) return out;
    for (const auto& row : table["LevelDatas"]) {
        std::string folder = row.value("Folder", ""), name = row.value("Name", "");
        fs::path prefab = fs::path(BT_ASSETS_DIR) / folder / (name + ".json");
        if (!fs::is_regular_file(prefab)) continue;
        std::string script;
        auto json = nlohmann::json::parse(ReadAsset(folder + "/" + name + ".json"), nullptr, false, true);
        if (json.is_object() && json.contains("components"))
            for (const auto& c : json["components"])
                if (c.is_object() && c.value("type", "").rfind("Level", 0) == 0) script = c.value("type", "");
        out.push_back({row.value("LevelID", 0), name, script});
    }
    return out;
}

// Plays one level's single-level scene from a fresh install, under a script of its own.
class LevelRun : public ::testing::Test {
protected:
    LevelRun()
        : dir(fs::temp_directory_path() / ("bt-content-" + std::to_string(::getpid()) + "-" + TestDirName())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LevelRun() override { fs::remove_all(dir); }

    // A parameterised test's name holds a '/', which would nest the folder and leave its parent behind.
    static std::string TestDirName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    RunResult Play(const std::string& level, const std::string& script) {
        std::string file = (dir / "script.txt").string();
        std::ofstream(file) << script;
        return RunGame("--headless --data-dir " + (dir / "data").string() + " --scene levels/" + level + " --script " + file);
    }

    // The level's solution, then time for its success to be reported.
    RunResult PlaySolution(const std::string& level, float settle = 3) {
        return Play(level, "solve\nwait " + std::to_string(settle) + "\nexpect log Level won: " + level + "\n");
    }

    // The level's wrong try, time for a win to show, a first expectation of the win (which
    // must fail), then the solution and the same expectation (which must hold): the wrong try
    // was played on a live level and did not win it.
    RunResult PlayWrongTryThenSolution(const std::string& level, float settle = 3) {
        std::string wrong = ReadAsset("levels/" + level + "/wrong.txt");
        EXPECT_FALSE(wrong.empty()) << "no wrong try for " << level;
        std::string expectWin = "\nwait " + std::to_string(settle) + "\nexpect log Level won: " + level + "\n";
        return Play(level, wrong + expectWin + "solve" + expectWin);
    }

    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    fs::path dir;
};

} // namespace content_test
