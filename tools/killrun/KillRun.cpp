/*
 * Starts the game as a child process, ends it with SIGKILL after a random delay and holds the
 * SQLite settings it left against a model of what the player earned and bought. Run writes the
 * script, splits the kills over worker threads and joins them; each Worker has a data folder of
 * its own, seeds it when needed and repeats launch, kill and check. Check compares the stored
 * numbers with each other and with those of the kill before. Workers count in a private summary
 * and merge it into the shared total under the mutex at the end.
 */
#include "tools/killrun/KillRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace killtest {
namespace {

namespace fs = std::filesystem;

// The shop's prices as the shop screen is designed; the last one holds from there on.
const std::vector<int> kPage1Costs{100, 150, 200, 250, 300, 350, 400, 450, 500};
const std::vector<int> kPage2Costs{300, 400, 500, 600, 700, 800, 900, 1000, 1100};
constexpr int kFirstPassCoins = 10;
// Enough for all vehicles: eight on page 1 cost 2200 and nine on page 2 cost 6300, 8500 together,
// so a purchase does not fail for want of coins.
constexpr int kStartCoins = 100000;
// Page 1 has eight vehicles for sale (its first is the player's from the start), page 2 nine.
constexpr int kForSale = 17;

// The level numbers 1..110 whose row of the level table has its level made; the game plays
// past the others, so only these are ever passed for the first time and earn coins.
std::set<int> MadeLevels(const std::string& assets) {
    std::set<int> made;
    std::ifstream in(fs::path(assets) / "Table" / "LevelTable_LevelDatas_a.json");
    std::stringstream text;
    text << in.rdbuf();
    // Exceptions are off and comments are allowed; a missing or malformed file gives a discarded
    // value, which is no object, so the set comes back empty.
    auto table = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (!table.is_object() || !table.contains("LevelDatas") || !table["LevelDatas"].is_array()) return made;
    int level = 0;
    for (const auto& row : table["LevelDatas"]) {
        // Counted before a row can be skipped, because the level number is the row's place in the
        // table.
        ++level;
        if (!row.is_object()) continue;
        const std::string folder = row.value("Folder", ""), name = row.value("Name", "");
        if (fs::is_regular_file(fs::path(assets) / folder / (name + ".json"))) made.insert(level);
    }
    return made;
}

// First passes up to and including `passed`, for a player who went through the levels in order.
long long FirstPasses(const std::set<int>& made, long long passed) {
    long long n = 0;
    // Levels past 110 wrap round to the first row, and each lap counts again: 111 maps to 1. With
    // levels 1, 2 and 5 made, 112 passed gives 3 + 2 = 5.
    for (long long level = 1; level <= passed; ++level)
        if (made.count(static_cast<int>((level - 1) % 110 + 1))) ++n;
    return n;
}

int Spent(const std::vector<int>& costs, long long bought) {
    int spent = 0;
    // Index 8 is the last price and repeats from there on: ten buys at the page 1 prices come to
    // 2700 + 500 = 3200.
    for (long long i = 0; i < bought; ++i) spent += costs[static_cast<size_t>(std::min<long long>(i, 8))];
    return spent;
}

// One player action after another, the way a player goes through the shop and the levels.
// Lines that find nothing to tap (a popup that is not there) only count as failed expectations.
std::string PlayScript() {
    std::string s = "wait 1\n";
    // A round taps buy twice on page 1 and once on page 2, then solves two levels, so purchases
    // and coin rewards alternate and a kill can land in either.
    for (int round = 0; round < 6; ++round) {
        // The shop opens on the page of the current vehicle; page 1 first, then page 2.
        s += "tap-ui GameScreen/BtnSkin\nwait 1\ntap-ui ShopScreen/BtnLastPage\nwait 0.6\n";
        s += "tap-ui ShopScreen/BtnBuy1\nwait 5.5\ntap-ui ShopScreen/BtnBuy1\nwait 5.5\n";
        s += "tap-ui ShopScreen/BtnNextPage\nwait 0.6\ntap-ui ShopScreen/BtnBuy2\nwait 5.5\n";
        s += "tap-ui ShopScreen/BtnClose\nwait 0.6\n";
        // An interstitial may come before the success screen; a vehicle offer after it is declined.
        for (int level = 0; level < 2; ++level)
            s += "solve\nwait 7\ntap-ui SuccScreen/BtnNext\nwait 3.5\ntap-ui SkinReward/BtnCancel\nwait 1.5\n";
    }
    return s;
}

// The settings table as read back, split by column type. Int gives 0 for a missing key, which is
// right for a fresh player whose counters have no row yet.
struct Stored {
    bool opened = false;
    std::string integrity;
    std::map<std::string, long long> ints;
    std::map<std::string, std::string> texts;
    long long Int(const std::string& key) const {
        auto it = ints.find(key);
        return it == ints.end() ? 0 : it->second;
    }
};

Stored Read(const fs::path& file) {
    Stored s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return s;
    }
    s.opened = true;
    sqlite3_stmt* st = nullptr;
    // A sound database answers with the single row "ok", otherwise the first row names a problem.
    // If the query itself fails, the text stays empty, and Check counts that as a failure as well.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        s.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // A row fills only the columns that apply to it, so NULL is left out of the maps
            // instead of turning into 0 or a null string.
            if (sqlite3_column_type(st, 1) != SQLITE_NULL) s.ints[key] = sqlite3_column_int64(st, 1);
            if (sqlite3_column_type(st, 2) != SQLITE_NULL) s.texts[key] = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        }
    // Statements must be finalized before the close, which would otherwise refuse with
    // SQLITE_BUSY.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return s;
}

// A fresh player with coins for every vehicle, past the first-start introduction.
bool Seed(const fs::path& data) {
    // The whole folder goes, not just the database, so no write-ahead log of the previous player
    // is left beside the new file.
    fs::remove_all(data);
    fs::create_directories(data);
    sqlite3* db = nullptr;
    if (sqlite3_open((data / "settings.db").c_str(), &db) != SQLITE_OK) return false;
    // WAL mode is stored in the database file, so it still holds when the game opens it.
    const std::string sql = "PRAGMA journal_mode=WAL;"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                            "INSERT INTO prefs(key, int_value) VALUES('Coins', " + std::to_string(kStartCoins) + ");"
                            "INSERT INTO prefs(key, int_value) VALUES('ShownStartAnim', 1);";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

pid_t Launch(const std::string& binary, const std::vector<std::string>& args) {
    // The argument array is built before the fork: other worker threads may hold the allocator's
    // lock at that moment, and a child that allocated memory could then hang. The strings must
    // also outlive the pointers taken from them.
    std::vector<std::string> all{binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(binary.c_str(), argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and stream buffers copied
        // from the parent, and in a whole run the 127 shows up as a failed restart.
        _exit(127);
    }
    return pid;
}

// What one data folder held after the last kill, to compare the next one with.
struct Before {
    long long passed = 0, bought1 = 0, bought2 = 0;
    size_t granted = 0;
    long long unpaid = 0;    // buys without a vehicle (below 0: vehicles without a buy)
    long long coinsOff = 0;  // coins beyond those earned and not spent
};

// One thread's share of the kills, played on one data folder. Options and made levels are shared
// read-only; the total is touched only in Merge, so the rest needs no lock.
class Worker {
public:
    // The index is part of the seed so that workers draw different numbers: seed 1 gives worker 2
    // the value 7921. The references must stay valid until the thread has been joined.
    Worker(const Options& options, const std::set<int>& made, int index, Summary& total, std::mutex& mutex)
        : m_options(options), m_made(made), m_data(fs::path(options.workDir) / ("data-" + std::to_string(index))),
          m_script(fs::path(options.workDir) / "play.txt"), m_rng(options.seed * 7919u + static_cast<unsigned>(index)),
          m_total(total), m_mutex(mutex) {}

    // Kills `kills` runs, then starts one whole run on what is left.
    void Run(int kills) {
        for (int i = 0; i < kills; ++i) {
            // Seeding waits until another kill is due, so the whole run after the loop starts on
            // what the last kill left, even if that kill asked for a new player.
            if (m_needsSeed) {
                if (!Seed(m_data)) Problem(m_summary.integrityFailures, "cannot make " + m_data.string());
                m_before = {};
                m_needsSeed = false;
            }
            KillOnce();
        }
        pid_t pid = Launch(m_options.binary, {"--headless", "--data-dir", m_data.string(), "--seconds", "2"});
        int status = 0;
        waitpid(pid, &status, 0);
        // A run ended by a signal has no exit code, so WIFEXITED is asked first.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Problem(m_summary.failedRestarts, "a whole run on " + m_data.string() + " ended with status " + std::to_string(status));
        else Check();
        Merge();
    }

private:
    void KillOnce() {
        // Headless runs race through game time: the whole script takes about two seconds, so
        // the kill lands anywhere in it, start-up included.
        std::uniform_int_distribution<int> delayMs(20, 2500);
        // The game's seed is drawn before the delay; keeping that order keeps both sequences the
        // same for the same options.
        pid_t pid = Launch(m_options.binary, {"--headless", "--seed", std::to_string(m_rng()), "--data-dir", m_data.string(),
                                              "--script", m_script.string()});
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(m_rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it is gone before its database is opened.
        waitpid(pid, &status, 0);
        // Raised before Check, which puts this number into its messages.
        ++m_summary.kills;
        Check();
        // Check has just refreshed these counts. With all 8 + 9 = 17 vehicles bought, further runs
        // could test no purchase, so the next kill gets a new player.
        if (m_before.bought1 + m_before.bought2 >= kForSale) m_needsSeed = true;
    }

    void Check() {
        const Stored s = Read(m_data / "settings.db");
        if (!s.opened || s.integrity != "ok") {
            Problem(m_summary.integrityFailures, m_data.string() + ": " + (s.opened ? "integrity check says " + s.integrity : "does not open"));
            // Nothing can be compared on a damaged file; the next kill starts over, and seeding
            // clears the remembered values too.
            m_needsSeed = true;
            return;
        }
        const long long passed = s.Int("LevelPassedMax"), bought1 = s.Int("Page1BuyCount"), bought2 = s.Int("Page2BuyCount");
        // The list is text split at '|'. Empty pieces are skipped and repeated ids collapse in the
        // set, so "3|7|7|" counts as two vehicles.
        std::set<long long> granted;
        std::istringstream list(s.texts.count("UnlockedSkin") ? s.texts.at("UnlockedSkin") : "");
        for (std::string piece; std::getline(list, piece, '|');)
            if (!piece.empty()) granted.insert(std::stoll(piece));
        const long long paid = bought1 + bought2;
        const std::string where = m_data.string() + " after kill " + std::to_string(m_summary.kills) + ": ";
        // A fault found once stays in the file; each kill is blamed only for what it added.
        const long long unpaid = paid - static_cast<long long>(granted.size());
        if (unpaid > m_before.unpaid)
            Problem(m_summary.paidNotGranted, where + std::to_string(paid) + " buys, " + std::to_string(granted.size()) + " vehicles",
                    static_cast<int>(unpaid - std::max(0LL, m_before.unpaid)));
        // Only what lies below zero and beyond the earlier shortfall is added: going from 1 to -2
        // counts 2, and so does going from -1 to -3.
        if (unpaid < std::min(0LL, m_before.unpaid))
            Problem(m_summary.grantedNotPaid, where + std::to_string(granted.size()) + " vehicles, " + std::to_string(paid) + " buys",
                    static_cast<int>(std::min(0LL, m_before.unpaid) - unpaid));
        const long long coins = s.ints.count("Coins") ? s.Int("Coins") : kStartCoins;
        // With three made levels passed, two buys on page 1 and one on page 2 this is 100000 + 30
        // - 250 - 300 = 99480.
        const long long expected = kStartCoins + kFirstPassCoins * FirstPasses(m_made, passed) - Spent(kPage1Costs, bought1) -
                                   Spent(kPage2Costs, bought2);
        // Compared with the last offset rather than with zero, so a lasting difference is reported
        // once, while a move in either direction counts.
        if (coins - expected != m_before.coinsOff)
            Problem(m_summary.coinsOff, where + std::to_string(coins) + " coins, " + std::to_string(expected) + " earned and not spent");
        if (passed < m_before.passed || bought1 < m_before.bought1 || bought2 < m_before.bought2 || granted.size() < m_before.granted)
            Problem(m_summary.decreases, where + "passed " + std::to_string(m_before.passed) + " -> " + std::to_string(passed) +
                                             ", buys " + std::to_string(m_before.bought1 + m_before.bought2) + " -> " +
                                             std::to_string(paid) + ", vehicles " + std::to_string(m_before.granted) + " -> " +
                                             std::to_string(granted.size()));
        // Progress is measured from the highest values seen, so a level or buy that was lost and
        // regained is not counted twice.
        m_summary.firstPasses += static_cast<int>(std::max(0LL, FirstPasses(m_made, passed) - FirstPasses(m_made, m_before.passed)));
        m_summary.purchases += static_cast<int>(std::max(0LL, paid - m_before.bought1 - m_before.bought2));
        // Counts keep their maximum so that a later drop is noticed; the two offsets are stored as
        // they are, since they may move both ways.
        m_before = {std::max(passed, m_before.passed), std::max(bought1, m_before.bought1), std::max(bought2, m_before.bought2),
                    std::max(granted.size(), m_before.granted), unpaid, coins - expected};
    }

    // The counter is one of the fields of m_summary. Counting goes on after ten descriptions,
    // which only limits the length of the report.
    void Problem(int& counter, const std::string& what, int count = 1) {
        counter += count;
        if (m_summary.problems.size() < 10) m_summary.problems.push_back(what);
    }

    void Merge() {
        // Workers finish at different times, so the lock covers the whole addition, and the order
        // of the merged problems depends on who ends first.
        std::lock_guard lock(m_mutex);
        Summary& t = m_total;
        t.kills += m_summary.kills;
        t.integrityFailures += m_summary.integrityFailures;
        t.paidNotGranted += m_summary.paidNotGranted;
        t.grantedNotPaid += m_summary.grantedNotPaid;
        t.coinsOff += m_summary.coinsOff;
        t.decreases += m_summary.decreases;
        t.failedRestarts += m_summary.failedRestarts;
        t.purchases += m_summary.purchases;
        t.firstPasses += m_summary.firstPasses;
        for (auto& p : m_summary.problems)
            if (t.problems.size() < 10) t.problems.push_back(p);
    }

    const Options& m_options;
    const std::set<int>& m_made;
    fs::path m_data;
    fs::path m_script;
    std::mt19937 m_rng;
    Summary& m_total;
    std::mutex& m_mutex;
    Summary m_summary;
    Before m_before;
    bool m_needsSeed = true;
};

} // namespace

Summary Run(const Options& options) {
    fs::create_directories(options.workDir);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before any game reads it.
    std::ofstream(fs::path(options.workDir) / "play.txt") << PlayScript();
    Summary total;
    std::mutex mutex;
    const std::set<int> made = MadeLevels(options.assets);
    if (made.empty()) {
        total.problems.push_back("no level of the level table under " + options.assets + " is made");
        // Without made levels the expected coins could not be worked out, so no kill is tried;
        // raising this counter makes Clean() report failure.
        ++total.failedRestarts;
        return total;
    }
    // No more workers than kills, so none sits idle, but at least one.
    const int jobs = std::max(1, std::min(options.jobs, options.kills));
    std::vector<std::thread> threads;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int j = 0; j < jobs; ++j) {
        // The remainder goes to the first workers: 10 kills on 4 jobs become 3, 3, 2 and 2.
        const int kills = options.kills / jobs + (j < options.kills % jobs ? 1 : 0);
        // Each worker lives on the heap because its thread keeps a plain pointer to it, which must
        // survive the vector growing.
        workers.push_back(std::make_unique<Worker>(options, made, j, total, mutex));
        threads.emplace_back([w = workers.back().get(), kills] { w->Run(kills); });
    }
    // Workers refer to the local set, total and mutex, so every thread has to end before this
    // function returns.
    for (auto& t : threads) t.join();
    return total;
}

void Print(const Summary& s, const Options& options, std::ostream& out) {
    // The folder count is worked out with the same formula as the number of jobs in Run; the two
    // must change together.
    out << "killtest: " << s.kills << " kills on " << std::max(1, std::min(options.jobs, options.kills))
        << " data folders (seed " << options.seed << "); " << s.purchases << " purchases and " << s.firstPasses
        << " first passes were stored between kills\n"
        << "  integrity failures:   " << s.integrityFailures << "\n"
        << "  paid but not granted: " << s.paidNotGranted << "\n"
        << "  granted but not paid: " << s.grantedNotPaid << "\n"
        << "  coins off:            " << s.coinsOff << "\n"
        << "  decreases:            " << s.decreases << "\n"
        << "  failed restarts:      " << s.failedRestarts << "\n";
    for (const auto& p : s.problems) out << "  - " << p << "\n";
    out << (s.Clean() ? "killtest: OK\n" : "killtest: FAILED\n");
}

} // namespace killtest
