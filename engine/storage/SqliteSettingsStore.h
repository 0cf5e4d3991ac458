#pragma once
#include <memory>
#include <string>

#include "engine/storage/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Settings in an SQLite file, table prefs(key TEXT PRIMARY KEY, int_value INTEGER,
// text_value TEXT). Each write is its own autocommitted statement in WAL mode, so a value
// is on disk when the setter returns and a killed process loses nothing already set.
// A key holds an integer or a string, never both: writing one kind clears the other.
class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens or creates the file at path. A file that is damaged or is not a database is
    // renamed to "<path>.corrupt-<YYYYmmdd-HHMMSS>" (its -wal and -shm files with it), one
    // log line says so, and a fresh file is made at path. Any other failure (missing
    // directory, file locked by another process, ...) leaves the file untouched, is logged
    // and returns nullptr.
    static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path);
    // What start-up uses: Open, or an in-memory store when no file can be had, so the game
    // starts either way.
    static std::unique_ptr<SettingsStore> OpenOrMemory(const std::string& path);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(const std::string& key, int def) override;
    void SetInt(const std::string& key, int v) override;
    std::string GetString(const std::string& key, const std::string& def) override;
    void SetString(const std::string& key, const std::string& v) override;
    bool HasKey(const std::string& key) override;

    const std::string& Path() const { return m_path; }

private:
    SqliteSettingsStore(std::string path, sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* setInt,
                        sqlite3_stmt* setText);

    bool StepSelect(const std::string& key);
    void StepWrite(sqlite3_stmt* stmt, const std::string& key);
    void ReportFailure(const char* operation, const std::string& key);

    std::string m_path;
    sqlite3* m_db;
    sqlite3_stmt* m_select;
    sqlite3_stmt* m_setInt;
    sqlite3_stmt* m_setText;
    // A full disk fails every write; one line per run of failures keeps the log readable.
    bool m_failing = false;
};

} // namespace eng
