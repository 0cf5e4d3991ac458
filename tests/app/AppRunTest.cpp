#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;
};

// Runs the game binary through the shell and returns its exit status and output.
RunResult RunGame(const std::string& args, const std::string& env = "") {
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

class AppRun : public ::testing::Test {
protected:
    AppRun() : dir(fs::temp_directory_path() / ("bt-app-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
    }
    ~AppRun() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AppRun, HeadlessRunStartsMainAndLeavesTheSettingsStore) {
    RunResult r = RunGame("--headless --data-dir " + dir.string() + " --seconds 2");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Scene Main loaded"), std::string::npos) << r.output;
    ASSERT_TRUE(fs::exists(dir / "settings.db"));
    ASSERT_TRUE(fs::exists(dir / "log.txt"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_NE(sql.find("prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)"), std::string::npos) << sql;
}

TEST_F(AppRun, WithoutADisplayItSaysSoAndFails) {
    RunResult r = RunGame("--data-dir " + dir.string() + " --frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("No display found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(AppRun, ScriptsEndTheRunAndTheirExpectationsSetTheExitStatus) {
    fs::create_directories(dir);
    auto script = [&](const std::string& name, const std::string& text) {
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    };
    struct Case {
        std::string text;
        int status;
        const char* output;
    };
    const Case cases[] = {
        {"# a comment\nwait 1\nexpect log Scene Main loaded\nkey volume-up\ntap 0 0\nshot " + (dir / "s.png").string() + "\n", 0, ""},
        {"frames 3\nexpect log no such line\nexpect setting LevelPlaying 1\n", 1, "no log line with 'no such line'"},
        {"expect screen SuccScreen\n", 1, "no active screen SuccScreen"},
        {"expect shape round\n", 1, "'expect shape' is not available"},
        {"tap-sprite levels/none/nothing.svg\n", 1, "no object showing 'levels/none/nothing.svg'"},
        {"wait soon\n", 2, "'soon' is not a number"},
        {"jump 1 2\n", 2, "unknown command 'jump'"},
        {"key nokey\n", 2, "unknown key 'nokey'"},
    };
    int i = 0;
    for (auto& c : cases) {
        std::string file = script("s" + std::to_string(i++) + ".txt", c.text);
        RunResult r = RunGame("--headless --data-dir " + dir.string() + " --script " + file);
        EXPECT_EQ(r.status, c.status) << c.text << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
    }
    EXPECT_TRUE(fs::exists(dir / "s.png"));
}

TEST_F(AppRun, AScreenshotOfTheDemoSceneHasItsPicture) {
    RunResult r = RunGame("--headless --data-dir " + dir.string() + " --scene Demo --frames 10 --screenshot " + (dir / "demo.png").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_GT(fs::file_size(dir / "demo.png"), 20000u);
}

TEST_F(AppRun, BadOptionsExitWithTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "usage:"},          {"--frames x", "usage:"},        {"--frames 3 --seconds 1", "usage:"},
        {"--window 10", "usage:"},      {"--data-dir", "needs a value"}, {"--level 0", "usage:"},
        {"--country usa", "usage:"},    {"--screenshot x.jpg", "usage:"},
        {"--script /nonexistent/s.txt", "cannot read script"},
    };
    for (auto [args, expected] : cases) {
        RunResult r = RunGame(std::string("--headless ") + args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find(expected), std::string::npos) << args << ": " << r.output;
    }
}

} // namespace
