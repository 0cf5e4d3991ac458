#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "tests/content/RunGame.h"

namespace content_test {
namespace {

// What the store holds after a kill, read as the game reads it.
struct Stored {
    bool opened = false;
    std::string integrity;
    std::map<std::string, long long> ints;
    std::map<std::string, std::string> texts;
};

// The first level after `passed` that is authored: rows not made yet are played past.
long long NextAuthored(long long passed) {
    static const std::vector<AuthoredLevel> authored = AuthoredLevels();
    for (long long n = passed + 1; n <= passed + 110; ++n)
        for (const auto& a : authored)
            if (a.level == (n - 1) % 110 + 1) return n;
    return passed + 1;
}

Stored ReadStore(const fs::path& db) {
    Stored s;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return s;
    }
    s.opened = true;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        s.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(h, "SELECT key, int_value, text_value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (sqlite3_column_type(st, 1) != SQLITE_NULL) s.ints[key] = sqlite3_column_int64(st, 1);
            if (sqlite3_column_type(st, 2) != SQLITE_NULL) s.texts[key] = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return s;
}

pid_t Launch(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string bin = BT_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

// A scripted player goes from level to level; the process is killed at random moments and
// started again on the same data. After every kill the store must open whole, hold only
// values the game can have written, and never have lost a passed level.
TEST(PersistenceKillTest, StoredProgressSurvivesKillsAtRandomMoments) {
    fs::path dir = fs::temp_directory_path() / ("bt-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string script;
    // The first-start screen plays over level 1; then each level is solved and left by the
    // success screen's next button (after an interstitial, if one comes), and a vehicle
    // offered on the way (every fifth first pass) is declined, so no later tap lands on a popup.
    script += "wait 3\n";
    for (int i = 0; i < 8; ++i) script += "solve\nwait 7\ntap-ui SuccScreen/BtnNext\nwait 3.5\ntap-ui SkinReward/BtnCancel\nwait 1.5\n";
    std::ofstream(dir / "play.txt") << script;

    unsigned seed = static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    std::mt19937 rng(seed);
    SCOPED_TRACE("kill moments seeded with " + std::to_string(seed));
    std::uniform_int_distribution<int> delayMs(150, 2500);

    long long passed = 0;
    for (int run = 0; run < 8; ++run) {
        pid_t pid = Launch({"--headless", "--data-dir", (dir / "data").string(), "--script", (dir / "play.txt").string()});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        Stored s = ReadStore(dir / "data" / "settings.db");
        if (!fs::exists(dir / "data" / "settings.db")) continue;  // killed before the store was made
        ASSERT_TRUE(s.opened) << "run " << run;
        EXPECT_EQ(s.integrity, "ok") << "run " << run;
        long long nowPassed = s.ints.count("LevelPassedMax") ? s.ints["LevelPassedMax"] : 0;
        EXPECT_GE(nowPassed, passed) << "run " << run << ": a passed level was lost";
        passed = nowPassed;
        if (s.ints.count("LevelPlaying")) {
            EXPECT_GE(s.ints["LevelPlaying"], 1);
            EXPECT_LE(s.ints["LevelPlaying"], NextAuthored(passed)) << "only a passed level or the next one is ever stored";
        }
        if (s.ints.count("HintNum")) {
            EXPECT_EQ(s.ints["HintNum"], 2) << "the player never spends or earns a hint here";
        }
        for (const char* list : {"Hint1List", "Hint2List", "LevelPlayedList"}) {
            if (s.texts.count(list)) {
                EXPECT_EQ(s.texts[list].find_first_not_of("0123456789|-"), std::string::npos) << list << " = " << s.texts[list];
            }
        }
    }
    // A last, whole run on the same data goes on from the stored level.
    RunResult r = RunGame("--headless --data-dir " + (dir / "data").string() + " --seconds 2");
    EXPECT_EQ(r.status, 0) << r.output;
    Stored end = ReadStore(dir / "data" / "settings.db");
    EXPECT_GE(end.ints["LevelPassedMax"], passed);
    fs::remove_all(dir);
}

} // namespace
} // namespace content_test
