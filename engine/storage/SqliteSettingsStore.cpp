#include "engine/storage/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/core/Log.h"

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
        if (!m_stmt) return;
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


// "file:" URI of a path, for opening it with URI parameters.
std::string FileUri(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;

// Every row of the file, read through a read-only connection. A folder that cannot be
// written has no room for the write-ahead log's side files, so the file is then read as
// immutable, which needs none (a clean exit leaves no write-ahead log behind).
bool ReadAll(const std::string& path, Values& out, std::string& error) {
    for (bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        const std::string name = immutable ? FileUri(path) + "?immutable=1" : path;
        int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM prefs", -1, &stmt, nullptr);
        Values rows;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(stmt);
            if (rc != SQLITE_ROW) break;
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            std::string k(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                if (v >= INT_MIN && v <= INT_MAX) rows[k] = static_cast<int>(v);
            } else if (sqlite3_column_type(stmt, 2) == SQLITE_TEXT) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                rows[k] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
            }
        }
        if (rc == SQLITE_DONE) {
            sqlite3_finalize(stmt);
            sqlite3_close_v2(db);
            out = std::move(rows);
            return true;
        }
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
    }
    return false;
}

// Open with its logging: quiet for the retries of a store already known not to save.
Attempt Connect(const std::string& path, bool quiet) {
    Attempt a = TryOpen(path);
    if (a.outcome == Outcome::Corrupt) {
        std::string moveError, sideErrors;
        const std::string aside = MoveAside(path, moveError, sideErrors);
        if (aside.empty()) {
            if (!quiet)
                Log::Error("Settings file ", path, " is damaged (", a.error, ") and could not be moved aside (",
                           moveError, "); it is left as it is");
            return a;
        }
        Log::Error("Settings file ", path, " is damaged (", a.error, "); moved it to ", aside,
                   " and started with fresh settings", sideErrors);
        a = TryOpen(path);
    }
    if (a.outcome != Outcome::Ok) {
        if (!quiet) Log::Error("Cannot open settings file ", path, ": ", a.error);
        return a;
    }
    if (a.walRefused)
        Log::Warning("Settings file ", path, " cannot use WAL (journal mode is ", a.journalMode,
                     "); writes still commit at once");
    return a;
}

constexpr std::chrono::seconds kRetryPause{1};

} // namespace

struct SqliteSettingsStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* setInt = nullptr;
    sqlite3_stmt* setText = nullptr;
};

namespace {

SqliteSettingsStore::Connection Take(Attempt& a) {
    SqliteSettingsStore::Connection c{a.db, a.select, a.setInt, a.setText};
    a.db = nullptr;
    a.select = a.setInt = a.setText = nullptr;
    return c;
}

} // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path) {
    if (path.empty()) {
        Log::Error("Cannot open settings file: no path given");
        return nullptr;
    }
    Attempt a = Connect(path, false);
    if (a.outcome != Outcome::Ok) return nullptr;
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(path, Take(a)));
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenOrMemory(const std::string& path) {
    if (auto store = Open(path)) return store;
    Values copy;
    std::string error;
    if (!path.empty() && ReadAll(path, copy, error)) {
        Log::Error("Settings file ", path, " cannot be written; its ", copy.size(),
                   " settings are read into memory and changes are kept in memory until it can be written");
    } else {
        Log::Error("Settings are kept in memory for this run and will not be saved unless ", path.empty() ? "a file" : path,
                   " can be written later", error.empty() ? "" : " (" + error + ")");
    }
    return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(path, std::move(copy)));
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, Connection connection) : m_path(std::move(path)) {
    Adopt(connection);
}

SqliteSettingsStore::SqliteSettingsStore(std::string path, Values copy)
    : m_path(std::move(path)), m_copy(std::move(copy)), m_keeping(true),
      m_nextRetry(std::chrono::steady_clock::now() + kRetryPause) {}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

void SqliteSettingsStore::Adopt(Connection c) {
    m_db = c.db;
    m_select = c.select;
    m_setInt = c.setInt;
    m_setText = c.setText;
}

void SqliteSettingsStore::Close() {
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_setInt);
    sqlite3_finalize(m_setText);
    sqlite3_close_v2(m_db);
    m_select = m_setInt = m_setText = nullptr;
    m_db = nullptr;
}

// The newest value of a key that only memory holds: the open transaction's, then one the
// disk refused, then (with no file open) the copy read at start-up.
const SqliteSettingsStore::Value* SqliteSettingsStore::InMemory(const std::string& key) const {
    for (const Values* values : {&m_transaction, &m_unsaved})
        if (auto it = values->find(key); it != values->end()) return &it->second;
    if (!m_db)
        if (auto it = m_copy.find(key); it != m_copy.end()) return &it->second;
    return nullptr;
}

bool SqliteSettingsStore::StepSelect(const std::string& key) {
    if (!m_db) return false;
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
    if (const Value* v = InMemory(key)) {
        if (const int* i = std::get_if<int>(v)) return *i;
        Log::Warning("Settings file ", m_path, ": \"", key, "\" holds text, not a number; read as ", def);
        return def;
    }
    ResetOnExit reset(m_select);
    if (!StepSelect(key)) return def;
    if (sqlite3_column_type(m_select, 0) != SQLITE_INTEGER) {
        const unsigned char* text = sqlite3_column_text(m_select, 1);
        std::string shown = text ? reinterpret_cast<const char*>(text) : "";
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        Log::Warning("Settings file ", m_path, ": \"", key, "\" holds ", text ? "the text \"" + shown + "\"" : "nothing",
                     ", not a number; read as ", def);
        return def;
    }
    sqlite3_int64 v = sqlite3_column_int64(m_select, 0);
    if (v < INT_MIN || v > INT_MAX) {
        Log::Warning("Settings file ", m_path, ": \"", key, "\" holds ", v, ", beyond 32 bits; read as ", def);
        return def;
    }
    return static_cast<int>(v);
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& def) {
    if (const Value* v = InMemory(key)) {
        if (const std::string* s = std::get_if<std::string>(v)) return *s;
        Log::Warning("Settings file ", m_path, ": \"", key, "\" holds a number, not text; read as \"", def, "\"");
        return def;
    }
    ResetOnExit reset(m_select);
    if (!StepSelect(key)) return def;
    if (sqlite3_column_type(m_select, 1) != SQLITE_TEXT) {
        Log::Warning("Settings file ", m_path, ": \"", key, "\" holds ",
                     sqlite3_column_type(m_select, 0) == SQLITE_INTEGER ? "a number" : "nothing", ", not text; read as \"",
                     def, "\"");
        return def;
    }
    const unsigned char* text = sqlite3_column_text(m_select, 1);
    if (!text) return def;
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(m_select, 1)));
}

bool SqliteSettingsStore::HasKey(const std::string& key) { return KindOf(key) != StoredKind::None; }

StoredKind SqliteSettingsStore::KindOf(const std::string& key) {
    if (const Value* v = InMemory(key)) return std::holds_alternative<int>(*v) ? StoredKind::Int : StoredKind::Text;
    ResetOnExit reset(m_select);
    if (!StepSelect(key)) return StoredKind::None;
    if (sqlite3_column_type(m_select, 0) != SQLITE_NULL) return StoredKind::Int;
    return sqlite3_column_type(m_select, 1) != SQLITE_NULL ? StoredKind::Text : StoredKind::None;
}

void SqliteSettingsStore::SetInt(const std::string& key, int v) { Set(key, v); }

void SqliteSettingsStore::SetString(const std::string& key, const std::string& v) { Set(key, v); }

// While older changes wait in memory a new one waits with them: written on its own it could
// reach the disk without the changes it follows from.
void SqliteSettingsStore::Set(const std::string& key, Value v) {
    if (m_transactionDepth > 0) {
        if (!m_transactionFailed && m_db && m_unsaved.empty() && !Write(key, v)) m_transactionFailed = true;
        m_transaction[key] = std::move(v);
        return;
    }
    if (m_db && m_unsaved.empty() && Write(key, v)) return;
    m_unsaved[key] = std::move(v);
    if (!m_keeping) StartKeeping("save \"" + key + "\"", m_db ? sqlite3_errmsg(m_db) : "not open");
    else FlushSoon();
}

bool SqliteSettingsStore::Write(const std::string& key, const Value& v) {
    sqlite3_stmt* stmt = std::holds_alternative<int>(v) ? m_setInt : m_setText;
    ResetOnExit reset(stmt);
    int rc = std::holds_alternative<int>(v) ? sqlite3_bind_int64(stmt, 2, std::get<int>(v))
                                            : BindText(stmt, 2, std::get<std::string>(v));
    if (rc == SQLITE_OK) rc = BindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    return rc == SQLITE_DONE;
}

void SqliteSettingsStore::StartKeeping(const std::string& what, const std::string& reason) {
    m_keeping = true;
    m_nextRetry = std::chrono::steady_clock::now() + kRetryPause;
    Log::Error("Settings file ", m_path, ": cannot ", what, " (", reason,
               "); changes are kept in memory and saved once the disk takes them");
}

void SqliteSettingsStore::BeginTransaction() {
    if (m_transactionDepth++ > 0) return;
    m_transaction.clear();
    m_transactionFailed = false;
    if (m_db && m_unsaved.empty() && RunOnce(m_db, "BEGIN IMMEDIATE", nullptr) != SQLITE_OK) m_transactionFailed = true;
}

void SqliteSettingsStore::CommitTransaction() {
    if (m_transactionDepth == 0) {
        Log::Error("Settings file ", m_path, ": a transaction was committed that was never begun");
        return;
    }
    if (--m_transactionDepth > 0) return;
    const bool open = m_db && !sqlite3_get_autocommit(m_db);
    if (open && !m_transactionFailed && RunOnce(m_db, "COMMIT", nullptr) == SQLITE_OK) {
        m_transaction.clear();
        return;
    }
    const std::string reason = m_db ? sqlite3_errmsg(m_db) : "not open";
    // A failed write may already have rolled the whole transaction back.
    if (m_db && !sqlite3_get_autocommit(m_db)) RunOnce(m_db, "ROLLBACK", nullptr);
    if (m_transaction.empty()) return;
    for (auto& [key, value] : m_transaction) m_unsaved[key] = std::move(value);
    m_transaction.clear();
    if (!m_keeping) StartKeeping("save a transaction of " + std::to_string(m_unsaved.size()) + " settings", reason);
    else FlushSoon();
}

void SqliteSettingsStore::RetrySaving() {
    if (m_keeping && m_transactionDepth == 0) Flush();
}

void SqliteSettingsStore::FlushSoon() {
    auto now = std::chrono::steady_clock::now();
    if (now < m_nextRetry) return;
    m_nextRetry = now + kRetryPause;
    Flush();
}

// Everything kept in memory goes in one transaction, so the groups of changes that failed
// together reach the disk together.
bool SqliteSettingsStore::Flush() {
    if (!m_db) {
        if (m_path.empty()) return false;
        Attempt a = Connect(m_path, true);
        if (a.outcome != Outcome::Ok) return false;
        Adopt(Take(a));
        m_copy.clear();
    }
    if (!m_unsaved.empty()) {
        if (RunOnce(m_db, "BEGIN IMMEDIATE", nullptr) != SQLITE_OK) return false;
        bool ok = true;
        for (auto& [key, value] : m_unsaved)
            if (!(ok = Write(key, value))) break;
        if (!ok || RunOnce(m_db, "COMMIT", nullptr) != SQLITE_OK) {
            if (!sqlite3_get_autocommit(m_db)) RunOnce(m_db, "ROLLBACK", nullptr);
            return false;
        }
    }
    Log::Info("Settings file ", m_path, ": saved again (", m_unsaved.size(), " changes kept in memory are written)");
    m_unsaved.clear();
    m_keeping = false;
    return true;
}

void SqliteSettingsStore::ReportFailure(const char* operation, const std::string& key) {
    if (m_failing) return;
    m_failing = true;
    Log::Error("Settings file ", m_path, ": cannot ", operation, " \"", key, "\": ", sqlite3_errmsg(m_db));
}

} // namespace eng
