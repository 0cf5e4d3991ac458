#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/storage/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Settings in an SQLite file, table prefs(key TEXT PRIMARY KEY, int_value INTEGER,
// text_value TEXT). Each write is its own autocommitted statement in WAL mode, so a value
// is on disk when the setter returns and a killed process loses nothing already set; the
// writes of a transaction commit together.
// A key holds an integer or a string, never both: writing one kind clears the other.
//
// When the file cannot take a write (a full disk, a read-only folder), nothing the player
// has is thrown away: the change is kept in memory, reads see it, one log line says so,
// and every later change and RetrySaving try again to write everything kept, in one
// transaction, until the disk takes it (another log line then).
class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens or creates the file at path for reading and writing. A file that is damaged or
    // is not a database is renamed to "<path>.corrupt-<YYYYmmdd-HHMMSS>" (its -wal and -shm
    // files with it), one log line says so, and a fresh file is made at path. Any other
    // failure (missing directory, file locked by another process, ...) leaves the file
    // untouched, is logged and returns nullptr.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path);
    // What start-up uses, so the game starts either way: Open, or, when the file cannot be
    // opened for writing, a store that copies whatever the file holds into memory (read-only
    // access is enough), keeps changes there and opens the file for writing as soon as it can.
    static std::unique_ptr<SqliteSettingsStore> OpenOrMemory(const std::string& path);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(const std::string& key, int def) override;
    void SetInt(const std::string& key, int v) override;
    std::string GetString(const std::string& key, const std::string& def) override;
    void SetString(const std::string& key, const std::string& v) override;
    bool HasKey(const std::string& key) override;
    StoredKind KindOf(const std::string& key) override;

    void BeginTransaction() override;
    void CommitTransaction() override;
    bool CanSave() const override { return !m_keeping; }
    void RetrySaving() override;

    const std::string& Path() const { return m_path; }

    // An open database with its statements, as Open hands it over.
    struct Connection;

private:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    SqliteSettingsStore(std::string path, Connection connection);
    SqliteSettingsStore(std::string path, Values copy);

    void Adopt(Connection connection);
    void Close();
    void Set(const std::string& key, Value v);
    bool Write(const std::string& key, const Value& v);
    bool Flush();
    void FlushSoon();
    void StartKeeping(const std::string& what, const std::string& reason);
    const Value* InMemory(const std::string& key) const;
    // Leaves m_select on its row for the caller, who resets it.
    bool StepSelect(const std::string& key);
    void ReportFailure(const char* operation, const std::string& key);

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_setInt = nullptr;
    sqlite3_stmt* m_setText = nullptr;
    // What the file held when it could only be read; reads go here while there is no m_db.
    Values m_copy;
    // Changes the disk has not taken yet.
    Values m_unsaved;
    // The open transaction's writes, kept until it commits in case the disk refuses them.
    Values m_transaction;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
    // Changes are being kept in memory: one log line when this starts and one when it ends.
    bool m_keeping = false;
    std::chrono::steady_clock::time_point m_nextRetry{};
    // A failing disk fails every read; one line per run of failures keeps the log readable.
    bool m_failing = false;
};

} // namespace eng
