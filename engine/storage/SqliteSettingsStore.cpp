#include "engine/storage/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/MemorySettingsStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)";
constexpr const char* kSelect = "SELECT int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kSetInt =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL";
constexpr const char* kSetText =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value";

// A second copy of the game holding the file should delay start-up a little, not fail it.
constexpr int kBusyTimeoutMs = 1000;

bool IsCorruption(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Keeps a statement ready for its next use whichever way the caller leaves.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    // Bindings are cleared too: they point at the caller's strings, which are about to go.
    ~ResetOnExit() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

// The key and value buffers outlive the step that reads them, so SQLite need not copy them.
int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

enum class Outcome { Ok, Corrupt, Failed };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string error;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* setInt = nullptr;
    sqlite3_stmt* setText = nullptr;
    bool walRefused = false;
    std::string journalMode;

    void Fail(int rc) {
        outcome = IsCorruption(rc) ? Outcome::Corrupt : Outcome::Failed;
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_finalize(select);
        sqlite3_finalize(setInt);
        sqlite3_finalize(setText);
        sqlite3_close_v2(db);
        select = setInt = setText = nullptr;
        db = nullptr;
    }
};

// Runs one statement to its first row; the first column of that row lands in firstText.
int RunOnce(sqlite3* db, const char* sql, std::string* firstText) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && firstText) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *firstText = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Attempt TryOpen(const std::string& path) {
    Attempt a;
    int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        a.Fail(rc);
        return a;
    }
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);
    // Closing a connection normally checkpoints the WAL into the main file and deletes it;
    // for a damaged file that would alter and lose what is about to be moved aside.
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Checked before anything writes, so a damaged file is moved aside exactly as found. The
    // file holds a few dozen rows, so checking every page costs next to nothing at start-up.
    std::string check;
    rc = RunOnce(a.db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        a.Fail(rc);
        return a;
    }
    if (check != "ok") {
        a.Fail(SQLITE_CORRUPT);
        // The check reports one problem per line; the log wants a single line.
        for (char& c : check)
            if (c == '\n') c = ' ';
        a.error = check;
        return a;
    }

    rc = RunOnce(a.db, "PRAGMA journal_mode=WAL", &a.journalMode);
    if (rc != SQLITE_OK) {
        a.Fail(rc);
        return a;
    }
    a.walRefused = a.journalMode != "wal";
    // In WAL mode NORMAL still puts every commit in the log before the call returns, which
    // is what survives a killed process; only a power cut could roll back the last commits.
    if ((rc = RunOnce(a.db, "PRAGMA synchronous=NORMAL", nullptr)) != SQLITE_OK ||
        (rc = RunOnce(a.db, kCreateTable, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(a.db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &a.select, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(a.db, kSetInt, -1, SQLITE_PREPARE_PERSISTENT, &a.setInt, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(a.db, kSetText, -1, SQLITE_PREPARE_PERSISTENT, &a.setText, nullptr)) != SQLITE_OK) {
        a.Fail(rc);
        return a;
    }
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    a.outcome = Outcome::Ok;
    return a;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Moves the damaged file and its side files to one free ".corrupt-<stamp>" name; the side
// files keep their suffixes so the moved copy still opens with its write-ahead log.
// Returns the new name, or an empty string (with the reason in error) if the main file
// could not be moved.
std::string MoveAside(const std::string& path, std::string& error, std::string& sideErrors) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) sideErrors += Log::Join("; could not move ", path, suffix, ": ", ec.message());
    }
    return target;
}

} // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path) {
    if (path.empty()) {
        Log::Error("Cannot open settings file: no path given");
        return nullptr;
    }
    Attempt a = TryOpen(path);
    if (a.outcome == Outcome::Corrupt) {
        std::string moveError, sideErrors;
        const std::string aside = MoveAside(path, moveError, sideErrors);
        if (aside.empty()) {
            Log::Error("Settings file ", path, " is damaged (", a.error, ") and could not be moved aside (",
                       moveError, "); it is left as it is");
            return nullptr;
        }
        Log::Error("Settings file ", path, " is damaged (", a.error, "); moved it to ", aside,
                   " and started with fresh settings", sideErrors);
        a = TryOpen(path);
    }
    if (a.outcome != Outcome::Ok) {
        Log::Error("Cannot open settings file ", path, ": ", a.error);
        return nullptr;
    }
    if (a.walRefused)
        Log::Warning("Settings file ", path, " cannot use WAL (journal mode is ", a.journalMode,
                     "); writes still commit at once");
    return std::unique_ptr<SqliteSettingsStore>(
        new SqliteSettingsStore(path, a.db, a.select, a.setInt, a.setText));
}

std::unique_ptr<SettingsStore> SqliteSettingsStore::OpenOrMemory(const std::string& path) {
    if (auto store = Open(path)) return store;
    Log::Error("Settings are kept in memory for this run and will not be saved");
    return std::make_unique<MemorySettingsStore>();
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, sqlite3* db, sqlite3_stmt* select,
                                         sqlite3_stmt* setInt, sqlite3_stmt* setText)
    : m_path(std::move(path)), m_db(db), m_select(select), m_setInt(setInt), m_setText(setText) {}

SqliteSettingsStore::~SqliteSettingsStore() {
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_setInt);
    sqlite3_finalize(m_setText);
    sqlite3_close_v2(m_db);
}

// Leaves m_select on its row for the caller, who resets it.
bool SqliteSettingsStore::StepSelect(const std::string& key) {
    if (BindText(m_select, 1, key) != SQLITE_OK) {
        ReportFailure("read", key);
        return false;
    }
    int rc = sqlite3_step(m_select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ReportFailure("read", key);
        return false;
    }
    m_failing = false;
    return rc == SQLITE_ROW;
}

int SqliteSettingsStore::GetInt(const std::string& key, int def) {
    ResetOnExit reset(m_select);
    if (!StepSelect(key)) return def;
    if (sqlite3_column_type(m_select, 0) != SQLITE_INTEGER) return def;
    sqlite3_int64 v = sqlite3_column_int64(m_select, 0);
    return v < INT_MIN || v > INT_MAX ? def : static_cast<int>(v);
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& def) {
    ResetOnExit reset(m_select);
    if (!StepSelect(key)) return def;
    if (sqlite3_column_type(m_select, 1) != SQLITE_TEXT) return def;
    const unsigned char* text = sqlite3_column_text(m_select, 1);
    if (!text) return def;
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(m_select, 1)));
}

bool SqliteSettingsStore::HasKey(const std::string& key) {
    ResetOnExit reset(m_select);
    return StepSelect(key);
}

void SqliteSettingsStore::SetInt(const std::string& key, int v) {
    sqlite3_bind_int64(m_setInt, 2, v);
    StepWrite(m_setInt, key);
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& v) {
    if (BindText(m_setText, 2, v) != SQLITE_OK) {
        ReportFailure("write", key);
        return;
    }
    StepWrite(m_setText, key);
}

void SqliteSettingsStore::StepWrite(sqlite3_stmt* stmt, const std::string& key) {
    ResetOnExit reset(stmt);
    if (BindText(stmt, 1, key) != SQLITE_OK || sqlite3_step(stmt) != SQLITE_DONE) {
        ReportFailure("write", key);
        return;
    }
    m_failing = false;
}

void SqliteSettingsStore::ReportFailure(const char* operation, const std::string& key) {
    if (m_failing) return;
    m_failing = true;
    Log::Error("Settings file ", m_path, ": cannot ", operation, " \"", key, "\": ", sqlite3_errmsg(m_db));
}

} // namespace eng
