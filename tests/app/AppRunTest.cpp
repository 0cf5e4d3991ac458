/*
 * Tests the built game from outside: each test starts the binary through a shell, then checks its
 * exit status, its printed output and the files it leaves. RunShell does the running, RunGame adds
 * the binary's path, and RunUnshared wraps the run in a private mount namespace for the disk
 * tests. The AppRun fixture gives each test a data folder of its own and removes it afterwards.
 * Game scripts written by the tests carry their own expectations, which come back as the exit
 * status, so a failed check prints the output to show which one it was.
 */
#include <sys/wait.h>
#include <unistd.h>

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
    // Stays -1 when the shell could not be started or did not exit normally, a value no exit
    // status can have.
    int status = -1;
    std::string output;
};

// Runs a shell command and returns its exit status and output.
RunResult RunShell(const std::string& cmd) {
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // A line longer than 511 characters arrives in pieces, which the loop joins again.
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int raw = pclose(p);
    // The raw value holds an exit status only if the shell exited by itself.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Runs the game binary through the shell and returns its exit status and output.
RunResult RunGame(const std::string& args, const std::string& env = "") {
    // env stands before the binary, so it can hold variable assignments or a whole env command.
    // Errors are merged into the output, as many tests look for them there.
    return RunShell(env + " " + BT_BINARY + " " + args + " 2>&1");
}

// Process id and test name make the folder unique, so tests running side by side do not share
// settings or locks.
class AppRun : public ::testing::Test {
protected:
    AppRun() : dir(fs::temp_directory_path() / ("bt-app-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Removes what an earlier process with the same id may have left. The folder is not
        // created here: a test that writes into it before the game runs must do that first.
        fs::remove_all(dir);
    }
    ~AppRun() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AppRun, HeadlessRunStartsMainAndLeavesTheSettingsStore) {
    // The data folder does not exist yet, so the game has to create it.
    RunResult r = RunGame("--headless --data-dir " + dir.string() + " --seconds 2");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Scene Main loaded"), std::string::npos) << r.output;
    ASSERT_TRUE(fs::exists(dir / "settings.db"));
    ASSERT_TRUE(fs::exists(dir / "log.txt"));

    sqlite3* db = nullptr;
    // Opened read-only, SQLite does not create a missing file, so the test cannot pass on a
    // database it made itself.
    ASSERT_EQ(sqlite3_open_v2((dir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Copied before sqlite3_finalize, which frees the column's text.
    std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // SQLite keeps the table's definition as it was written, so even a change of spacing in it
    // fails here.
    EXPECT_NE(sql.find("prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)"), std::string::npos) << sql;
}

TEST_F(AppRun, WithoutADisplayItSaysSoAndFails) {
    // Both display variables are removed, so the test behaves the same on a desktop. Even with
    // SDL's offscreen driver asked for, the game must fail and point to --headless.
    RunResult r = RunGame("--data-dir " + dir.string() + " --frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("No display found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

// Status 0 means the script ran through, 1 that an expectation or action failed during the run,
// and 2 that a line could not be understood.
TEST_F(AppRun, ScriptsEndTheRunAndTheirExpectationsSetTheExitStatus) {
    fs::create_directories(dir);
    auto script = [&](const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the game reads it.
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    };
    struct Case {
        std::string text;
        int status;
        const char* output;
    };
    // An empty output matches anything, so the first row checks the status alone. Several number
    // rows, such as nan, inf, 0x10 and 1e308, are ones that C's strtod would accept but the script
    // must refuse.
    const Case cases[] = {
        {"# a comment\nwait 1\nexpect log Scene Main loaded\nkey volume-up\ntap 0 0\nshot " + (dir / "s.png").string() + "\n", 0, ""},
        {"frames 3\nexpect log no such line\nexpect setting LevelPlaying 1\n", 1, "no log line with 'no such line'"},
        {"expect screen SuccScreen\n", 1, "no active screen SuccScreen"},
        {"expect shape round\n", 1, "'expect shape' is not available"},
        {"tap-sprite levels/none/nothing.svg\n", 1, "no object showing 'levels/none/nothing.svg'"},
        {"wait soon\n", 2, "'soon' is not a number"},
        {"wait nan\n", 2, "'nan' is not a number of seconds"},
        {"wait 1e308\n", 2, "'1e308' is not a number of seconds"},
        {"move 1 1 inf\n", 2, "'inf' is not a number of seconds"},
        {"tap 0x10 0\n", 2, "'0x10' is not a coordinate"},
        {"frames 1e10\n", 2, "'1e10' is not a whole number of frames"},
        {"play nan\n", 2, "'nan' is not a level number"},
        {"jump 1 2\n", 2, "unknown command 'jump'"},
        {"key nokey\n", 2, "unknown key 'nokey'"},
    };
    int i = 0;
    for (auto& c : cases) {
        std::string file = script("s" + std::to_string(i++) + ".txt", c.text);
        // All rows use the same data folder, so a later row starts with the settings the earlier
        // ones left.
        RunResult r = RunGame("--headless --data-dir " + dir.string() + " --script " + file);
        EXPECT_EQ(r.status, c.status) << c.text << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
    }
    // Written by the shot command of the first row.
    EXPECT_TRUE(fs::exists(dir / "s.png"));
}

TEST_F(AppRun, HelpScriptListsTheCommands) {
    RunResult r = RunGame("--help-script");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("  drag-object PATH X Y [S] "), std::string::npos) << r.output;
}

TEST_F(AppRun, AScreenshotOfTheDemoSceneHasItsPicture) {
    RunResult r = RunGame("--headless --data-dir " + dir.string() + " --scene Demo --frames 10 --screenshot " + (dir / "demo.png").string());
    EXPECT_EQ(r.status, 0) << r.output;
    // PNG packs an empty picture into few bytes, so the size serves as a rough sign that something
    // was drawn; the picture itself is not compared.
    EXPECT_GT(fs::file_size(dir / "demo.png"), 20000u);
}

TEST_F(AppRun, BadOptionsExitWithTwo) {
    // Among the rows are values at the edge of a type: 1e39 fits a double but not a float, and
    // 2147483647 is the largest 32-bit int. /dev/zero never ends, so the reader has to stop at a
    // length limit by itself.
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "usage:"},          {"--frames x", "usage:"},        {"--frames 3 --seconds 1", "usage:"},
        {"--window 10", "usage:"},      {"--data-dir", "needs a value"}, {"--level 0", "usage:"},
        {"--country usa", "usage:"},    {"--screenshot x.jpg", "usage:"},
        {"--script /nonexistent/s.txt", "cannot read script"},
        {"--seconds nan", "--seconds needs"},  {"--seconds inf", "--seconds needs"},
        {"--seconds 1e39", "--seconds needs"}, {"--window 500x500junk", "--window needs"},
        {"--level 2147483647", "--level needs"},
        {"--script /dev/zero", "longer than"}, {"--ad-sim /dev/zero", "longer than"},
        {"--remote-config /dev/zero", "longer than"},
        {"--script /tmp", "it is a folder"}, {"--remote-config /tmp", "it is a folder"},
    };
    for (auto [args, expected] : cases) {
        // The row's options come last, so that the bare --data-dir has no value after it.
        RunResult r = RunGame("--headless --data-dir " + dir.string() + " " + args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find(expected), std::string::npos) << args << ": " << r.output;
    }
}

TEST_F(AppRun, AnUnknownLanguageIsWarnedOf) {
    RunResult r = RunGame("--headless --data-dir " + dir.string() + " --language Klingon --frames 2");
    // A wrong language is only warned of; the run goes on and ends with 0.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("--language Klingon: the game has no texts in that language"), std::string::npos) << r.output;
}

// A second copy on the same folder would undo the first one's progress: it says so and
// stops. A copy that was killed leaves its lock behind, and the next one takes it over.
TEST_F(AppRun, OneCopyOfTheGamePerDataFolder) {
    fs::create_directories(dir);
    // Keeps the first copy running far longer than the test needs; it is killed further down.
    std::ofstream(dir / "long.txt") << "wait 600\n";
    // The shell starts the game in the background and prints its process id. The game's own output
    // goes to /dev/null, or it would hold the pipe open and mix with the id.
    FILE* first = popen((std::string(BT_BINARY) + " --headless --data-dir " + dir.string() + " --script " +
                         (dir / "long.txt").string() + " >/dev/null 2>&1 & echo $!")
                            .c_str(),
                        "r");
    ASSERT_TRUE(first);
    char pid[32] = {};
    ASSERT_TRUE(fgets(pid, sizeof pid, first));
    pclose(first);
    const std::string firstPid = std::string(pid).substr(0, std::string(pid).find('\n'));
    // The first copy holds the folder once its lock file names it.
    for (int i = 0; i < 200; ++i) {
        std::ifstream lock(dir / "game.lock");
        std::string held;
        lock >> held;
        if (held == firstPid) break;
        usleep(20000);
    }

    RunResult second = RunGame("--headless --data-dir " + dir.string() + " --frames 1");
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("Another copy of the game is using " + dir.string()), std::string::npos) << second.output;

    // Signal 9 cannot be caught, so the first copy has no chance to remove its lock.
    ASSERT_EQ(std::system(("kill -9 " + firstPid).c_str()), 0);
    // Gives the system time to end the process, so that the third copy finds the lock's owner
    // gone.
    usleep(200000);
    RunResult third = RunGame("--headless --data-dir " + dir.string() + " --frames 1");
    EXPECT_EQ(third.status, 0) << third.output;
    EXPECT_NE(third.output.find("Took over the lock of " + dir.string() + " from process " + firstPid), std::string::npos)
        << third.output;
}

// Writes a settings file the way a player who got to level 8 with 70 coins has one.
void MakeProgress(const fs::path& dir) {
    // A short run lets the game create the database and its table. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(RunGame("--headless --data-dir " + dir.string() + " --frames 2").status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &db), SQLITE_OK);
    // REPLACE also covers keys the short run has already stored. Level 8 is being played, so 7 is
    // the highest one passed.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO prefs(key, int_value) VALUES('LevelPlaying', 8);"
                           "INSERT OR REPLACE INTO prefs(key, int_value) VALUES('LevelPassedMax', 7);"
                           "INSERT OR REPLACE INTO prefs(key, int_value) VALUES('Coins', 70);"
                           "INSERT OR REPLACE INTO prefs(key, int_value) VALUES('ShownStartAnim', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Runs the game inside a private mount namespace, after `prepare` (shell commands) made the
// data folder what the test wants; false when this machine cannot make one.
bool RunUnshared(const std::string& prepare, const std::string& args, RunResult& out) {
    // A trial run first: some systems do not let an ordinary user make namespaces, and that should
    // skip a test, not fail it.
    if (std::system("unshare -rm true >/dev/null 2>&1") != 0) return false;
    // The command is wrapped in single quotes, so neither prepare nor args may contain one. exec
    // replaces the shell, which makes the status the game's own; if prepare fails, the game does
    // not start.
    out = RunShell("unshare -rm sh -c '" + prepare + " && exec " + BT_BINARY + " " + args + "' 2>&1");
    return true;
}

// A read-only data folder: the player goes on from the stored progress, hears once that it
// cannot be saved, and the file is left as it was.
TEST_F(AppRun, AReadOnlyDataFolderKeepsTheStoredProgress) {
    MakeProgress(dir);
    // Written before the mount, after which the folder takes no more files.
    std::ofstream(dir / "play.txt") << "wait 1\nexpect level 8\nexpect setting Coins 70\nexpect setting LevelPassedMax 7\n"
                                       "expect log Toast: Progress can't be saved: the disk is full or read-only\n";
    const std::string d = dir.string();
    RunResult r;
    // Bound onto itself, the folder becomes a mount of its own that can be made read-only without
    // touching the rest of the disk. Other processes do not see it.
    if (!RunUnshared("mount --bind " + d + " " + d + " && mount -o remount,bind,ro " + d,
                     "--headless --data-dir " + d + " --script " + d + "/play.txt", r))
        GTEST_SKIP() << "no private mount namespace here (unshare -rm)";
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("cannot be written; its"), std::string::npos) << r.output;
}

// A full disk: the stored progress is read, and a level passed meanwhile counts for the
// rest of the run although the file cannot take it.
TEST_F(AppRun, AFullDiskKeepsTheStoredProgressAndThePlayersNewProgressInMemory) {
    MakeProgress(dir);
    // The small file system is mounted on this subfolder; the script stays outside it, where the
    // mount does not cover it.
    fs::path full = dir / "full";
    fs::create_directories(full);
    // Solving level 8 raises the highest passed level from 7 to 8 and the coins from 70 to 80.
    std::ofstream(dir / "play.txt") << "wait 1\nexpect level 8\nexpect setting Coins 70\nsolve\nwait 4.5\n"
                                       "expect setting LevelPassedMax 8\nexpect setting Coins 80\n"
                                       "expect log Toast: Progress can't be saved: the disk is full or read-only\n";
    const std::string f = full.string();
    RunResult r;
    // The settings file is copied in before dd fills the remaining space of the 1 MB. dd ends with
    // an error when the disk is full, and "|| true" keeps that from stopping the chain.
    if (!RunUnshared("mount -t tmpfs -o size=1m tmpfs " + f + " && cp " + dir.string() + "/settings.db " + f +
                         " && (dd if=/dev/zero of=" + f + "/filler bs=4k >/dev/null 2>&1 || true)",
                     "--headless --data-dir " + f + " --script " + dir.string() + "/play.txt", r))
        GTEST_SKIP() << "no private mount namespace here (unshare -rm)";
    // Status 0 carries the script's result: the new values were read back in the same run, though
    // the disk had no room for them.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("changes are kept in memory"), std::string::npos) << r.output;
}

} // namespace
