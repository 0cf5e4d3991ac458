/*
 * Tests the SQLite settings store against real files: what it commits and when, and what it does
 * with files that are damaged, locked, unopenable or on a failing disk. The store writes through
 * its own connection while RawDb reads the same file through a second one, so the checks see what
 * is committed and not what the store remembers. Damaged files are written before Open and looked
 * for afterwards under their moved-aside names. FailingDisk makes writes or opens fail on demand,
 * and RetrySaving is then expected to bring the file up to date.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/engine/storage/FailingDisk.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::SqliteSettingsStore;

// A second connection to the same file, as another process would see it.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        // Creates the file if it is missing, which the locked-file test relies on to have a
        // database before any store opens it.
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
    }
    // SQLite can hand out a handle even when opening fails, and it must be closed too; closing
    // null does nothing.
    ~RawDb() { sqlite3_close_v2(m_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
        // SQLite allocates the message, so it is freed once it has been reported; freeing null is
        // harmless.
        sqlite3_free(error);
    }
    // Each row as its columns joined by ",", NULL shown as "NULL".
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
            return rows;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c > 0) row += ",";
                // SQLite converts numbers to text here, so an integer 5 reads as "5"; the pointer
                // is null for an SQL NULL.
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row += text ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

// A real settings file with enough rows to span many pages, closed cleanly.
void MakeRealDb(const std::string& path) {
    auto store = SqliteSettingsStore::Open(path);
    ASSERT_NE(store, nullptr);
    // 300 values of 200 bytes make 60,000 bytes of text, about 15 pages of 4096 bytes, so cutting
    // the file in half loses real content.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    std::string DbPath() const { return m_dir.File("settings.db"); }

    // The moved-aside database files, without their -wal and -shm companions.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.Path())) {
            const std::string name = entry.path().filename().string();
            const bool side = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("settings.db.corrupt-") && !side) names.push_back(name);
        }
        // Directory iteration has no defined order, so the names are sorted to give a repeatable
        // answer.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir m_dir;
};

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopening) {
    {
        auto store = SqliteSettingsStore::Open(DbPath());
        ASSERT_NE(store, nullptr);
        store->SetInt("Coins", 10);
        store->SetInt("Coins", 25);
        store->SetString("UserName", "Ann");
        store->SetString("Hint1List", "3|17|2");
        // Changes the key from text to number. After reopening only the number may be left, so the
        // text read below gives its default.
        store->SetInt("Hint1List", 4);
    }
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins", 0), 25);
    EXPECT_EQ(store->GetString("UserName", ""), "Ann");
    EXPECT_EQ(store->GetInt("Hint1List", 0), 4);
    EXPECT_EQ(store->GetString("Hint1List", "none"), "none");
}

// Another connection sees each write while the store is still open, so nothing waits
// for a flush or a close.
TEST_F(SqliteSettingsStoreTest, EveryWriteIsCommittedAtOnce) {
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    RawDb raw(DbPath());

    store->SetInt("Coins", 5);
    EXPECT_EQ(raw.Rows("SELECT key, int_value, text_value FROM prefs"), std::vector<std::string>{"Coins,5,NULL"});
    store->SetString("Coins", "five");
    // The number column must be cleared when text is written, or the row would hold both kinds at
    // once.
    EXPECT_EQ(raw.Rows("SELECT key, int_value, text_value FROM prefs"), std::vector<std::string>{"Coins,NULL,five"});
}

TEST_F(SqliteSettingsStoreTest, FileIsInWalMode) {
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    RawDb raw(DbPath());
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

// A value someone put into the file by hand that does not fit the game's integers.
TEST_F(SqliteSettingsStoreTest, IntegerBeyond32BitsReadsAsDefault) {
    // Opened only to create the table; the returned store is destroyed at the end of the
    // statement, before the row is added by hand.
    SqliteSettingsStore::Open(DbPath());
    // SQLite keeps 64-bit integers and accepts this value, but it is far above the int maximum of
    // 2147483647. The store must give the default and not a truncated number.
    RawDb(DbPath()).Exec("INSERT INTO prefs(key, int_value) VALUES('big', 99999999999)");
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("big", 3), 3);
}

// One way to spoil a settings file; apply is run on the path before the store under test opens it.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// GoogleTest finds this function by its name and prints the damage by name in its messages.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// Adds the parameter to the existing fixture, so the path and moved-aside helpers can be used for
// each kind of damage.
class DamagedFileTest : public SqliteSettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().apply(DbPath());
    // Read before Open touches the file, to prove below that the moved copy is the same byte for
    // byte.
    const std::string damaged = TempDir::Read(DbPath());

    eng::LogCapture log;
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("is damaged"), std::string::npos) << log.Lines()[0];
    const auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    // The log line must name the moved file, so that the player's old data can be found again.
    EXPECT_NE(log.Lines()[0].find(aside[0]), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(TempDir::Read(m_dir.File(aside[0])), damaged);

    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("Coins", 3);
    // Closes the first store before opening the next, so the value below can only come from the
    // new file.
    store.reset();
    store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        Damage{"Garbage", [](const std::string& path) {
                   std::string bytes;
                   // A fixed pattern that starts with the bytes 11, 48, 85 and so cannot be taken
                   // for SQLite's header text; the same bytes on each run keep a failure
                   // repeatable.
                   for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
                   TempDir::Write(path, bytes);
               }},
        Damage{"PlainText", [](const std::string& path) {
                   TempDir::Write(path, "Coins=5\nUserName=Ann\n");
               }},
        Damage{"TruncatedDatabase", [](const std::string& path) {
                   MakeRealDb(path);
                   // The header survives, but the pages it counts are no longer all there.
                   fs::resize_file(path, fs::file_size(path) / 2);
               }},
        Damage{"TruncatedInsideHeader", [](const std::string& path) {
                   MakeRealDb(path);
                   // SQLite's header takes 100 bytes, so 60 ends in the middle of it.
                   fs::resize_file(path, 60);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSettingsStoreTest, SideFilesOfADamagedFileGoAsideWithIt) {
    TempDir::Write(DbPath(), std::string(8192, '\x5a'));
    TempDir::Write(DbPath() + "-wal", "old log");
    TempDir::Write(DbPath() + "-shm", "old index");

    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);

    const auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDir::Read(m_dir.File(aside[0] + "-wal")), "old log");
    // SQLite rebuilds the shared-memory index whenever it looks at a WAL, so only its
    // presence is kept, not its bytes.
    EXPECT_TRUE(fs::exists(m_dir.File(aside[0] + "-shm")));
    // A log belongs to one database, so the old one must not stay beside the new file.
    EXPECT_NE(TempDir::Read(DbPath() + "-wal"), "old log");
    store->SetInt("Coins", 1);
    EXPECT_EQ(store->GetInt("Coins", 0), 1);
}

// Two damaged files within the same second must not end up under one name.
TEST_F(SqliteSettingsStoreTest, RepeatedDamageKeepsEveryMovedCopy) {
    for (const char* bytes : {"first damaged file", "second damaged file"}) {
        TempDir::Write(DbPath(), bytes);
        // The new store is closed again at once, so the next pass overwrites its database with
        // other damaged text.
        ASSERT_NE(SqliteSettingsStore::Open(DbPath()), nullptr);
    }
    std::vector<std::string> contents;
    for (const auto& name : MovedAside()) contents.push_back(TempDir::Read(m_dir.File(name)));
    // Sorted by content, so the check does not depend on how the moved files are named.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

// A file another process holds locked is sound: it must be left alone, not moved aside.
TEST_F(SqliteSettingsStoreTest, LockedFileIsLeftUntouched) {
    RawDb holder(DbPath());
    // The table has the columns the store uses, so the store can read the row once the lock is
    // gone.
    holder.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)");
    holder.Exec("INSERT INTO prefs(key, int_value) VALUES('Coins', 9)");
    // The file is still in SQLite's default rollback-journal mode, where an exclusive transaction
    // shuts out readers too; in WAL mode it would not.
    holder.Exec("BEGIN EXCLUSIVE");

    eng::LogCapture log;
    EXPECT_EQ(SqliteSettingsStore::Open(DbPath()), nullptr);
    EXPECT_EQ(log.Count("Cannot open settings file"), 1);
    EXPECT_TRUE(MovedAside().empty());

    // Releases the lock; the same path must then open normally with its row intact, which shows
    // that the failed attempt changed nothing.
    holder.Exec("ROLLBACK");
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins", 0), 9);
}

TEST_F(SqliteSettingsStoreTest, UnopenablePathFallsBackToMemory) {
    // An ordinary file stands where the path needs a directory, so no database can be created
    // below it, whatever rights the test runs with.
    TempDir::Write(m_dir.File("not-a-dir"), "x");
    const std::string path = m_dir.File("not-a-dir/settings.db");

    eng::LogCapture log;
    EXPECT_EQ(SqliteSettingsStore::Open(path), nullptr);
    EXPECT_EQ(log.Count("Cannot open settings file"), 1);

    log.Clear();
    // Where Open answers null, this answers a working store, so the game can go on without a file.
    auto store = SqliteSettingsStore::OpenOrMemory(path);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains("kept in memory"));
    store->SetInt("Coins", 4);
    EXPECT_EQ(store->GetInt("Coins", 0), 4);
    EXPECT_EQ(TempDir::Read(m_dir.File("not-a-dir")), "x");
}

TEST_F(SqliteSettingsStoreTest, DirectoryAtThePathIsNotMovedAside) {
    // A directory cannot be opened as a database either, but it is not a damaged settings file, so
    // it must stay where it is.
    fs::create_directory(DbPath());
    EXPECT_EQ(SqliteSettingsStore::Open(DbPath()), nullptr);
    EXPECT_TRUE(fs::is_directory(DbPath()));
    EXPECT_TRUE(MovedAside().empty());
}


// A purchase writes several keys; another process (or the next run after a kill) sees
// either none of them or all.
TEST_F(SqliteSettingsStoreTest, ATransactionCommitsItsWritesTogether) {
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 500);
    RawDb raw(DbPath());
    const std::string rows = "SELECT key, int_value FROM prefs ORDER BY key";

    store->BeginTransaction();
    store->SetInt("Coins", 400);
    // Transactions nest: this inner pair only joins the outer one, and the last commit writes
    // everything.
    store->BeginTransaction();
    store->SetInt("Page1BuyCount", 1);
    store->CommitTransaction();
    // Written after the inner commit but still inside the outer transaction, so it must stay
    // invisible to the other connection as well.
    store->SetString("UnlockedSkin", "5");
    EXPECT_EQ(store->GetInt("Coins", 0), 400) << "reads inside see the transaction's writes";
    EXPECT_EQ(raw.Rows(rows), std::vector<std::string>{"Coins,500"}) << "the inner commit writes nothing yet";
    store->CommitTransaction();
    EXPECT_EQ(raw.Rows(rows), (std::vector<std::string>{"Coins,400", "Page1BuyCount,1", "UnlockedSkin,NULL"}));
}

class FailingDiskTest : public SqliteSettingsStoreTest {
protected:
    // Built before the test body opens a store and destroyed after the body's stores and
    // connections are closed, so the failing layer is in place for as long as they use it.
    FailingDisk m_disk;
};

// A full disk loses nothing the player has: changes stay readable in memory, one line is
// logged however many writes fail, and they all reach the file once it has room again.
TEST_F(FailingDiskTest, ChangesOnAFullDiskAreKeptAndSavedLater) {
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    // Reaches the file while there is still room; it is the old state that the second connection
    // must keep seeing during the failure.
    store->SetInt("Coins", 5);
    RawDb raw(DbPath());
    const std::string rows = "SELECT key, int_value, text_value FROM prefs ORDER BY key";

    eng::LogCapture log;
    m_disk.SetFull(true);
    store->SetInt("Coins", 15);
    store->SetString("LevelPlayedList", "1|2");
    store->BeginTransaction();
    store->SetInt("LevelPassedMax", 3);
    store->CommitTransaction();
    // A retry while the disk is still full must neither drop the kept changes nor log a second
    // line.
    store->RetrySaving();
    EXPECT_FALSE(store->CanSave());
    EXPECT_EQ(store->GetInt("Coins", 0), 15);
    EXPECT_EQ(store->GetString("LevelPlayedList", ""), "1|2");
    EXPECT_EQ(store->GetInt("LevelPassedMax", 0), 3);
    // The kind is answered from the changes in memory too, since the file has no such key yet.
    EXPECT_EQ(store->KindOf("LevelPassedMax"), eng::StoredKind::Int);
    EXPECT_EQ(log.Count("changes are kept in memory"), 1) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(raw.Rows(rows), std::vector<std::string>{"Coins,5,NULL"});

    m_disk.SetFull(false);
    // Writes out the kept changes together, including those of the transaction that was committed
    // while the disk was full.
    store->RetrySaving();
    EXPECT_TRUE(store->CanSave());
    EXPECT_EQ(log.Count("saved again"), 1);
    EXPECT_EQ(raw.Rows(rows), (std::vector<std::string>{"Coins,15,NULL", "LevelPassedMax,3,NULL", "LevelPlayedList,NULL,1|2"}));
    // After the recovery, writes go straight to the file again, without another retry.
    store->SetInt("Coins", 25);
    EXPECT_EQ(raw.Rows("SELECT int_value FROM prefs WHERE key = 'Coins'"), std::vector<std::string>{"25"});
}

// A transaction whose writes the disk refuses half-way puts none of them on disk.
TEST_F(FailingDiskTest, ARefusedTransactionLeavesTheFileAsItWas) {
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 500);
    store->SetInt("Page1BuyCount", 0);
    RawDb raw(DbPath());
    const std::string rows = "SELECT key, int_value FROM prefs ORDER BY key";

    store->BeginTransaction();
    store->SetInt("Coins", 400);
    // The disk fills up between the two writes. SQLite can hold changed pages back until the
    // commit, so the refusal may come at either write or only at the commit; the file must keep
    // 500 and 0 in each case.
    m_disk.SetFull(true);
    store->SetInt("Page1BuyCount", 1);
    store->CommitTransaction();
    EXPECT_EQ(raw.Rows(rows), (std::vector<std::string>{"Coins,500", "Page1BuyCount,0"}));
    // The game goes on with the new values although the file still has the old ones.
    EXPECT_EQ(store->GetInt("Coins", 0), 400);
    EXPECT_EQ(store->GetInt("Page1BuyCount", 0), 1);

    m_disk.SetFull(false);
    store->RetrySaving();
    EXPECT_EQ(raw.Rows(rows), (std::vector<std::string>{"Coins,400", "Page1BuyCount,1"}));
}

// A folder the game cannot write: the stored progress is still read, changes are kept in
// memory, and once the folder can be written again they are saved over it.
TEST_F(FailingDiskTest, AFileThatCanOnlyBeReadIsCopiedIntoMemory) {
    {
        auto store = SqliteSettingsStore::Open(DbPath());
        ASSERT_NE(store, nullptr);
        store->SetInt("LevelPassedMax", 8);
        store->SetString("UnlockedSkin", "3|4");
    }
    // Set after the first store has closed, because the switch only acts when a file is opened.
    m_disk.SetReadOnly(true);
    eng::LogCapture log;
    auto store = SqliteSettingsStore::OpenOrMemory(DbPath());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Contains("settings are read into memory")) << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(store->CanSave());
    EXPECT_EQ(store->GetInt("LevelPassedMax", 0), 8);
    EXPECT_EQ(store->GetString("UnlockedSkin", ""), "3|4");
    store->SetInt("LevelPassedMax", 9);
    // The folder is still closed to writing, so this retry must fail and keep the 9 in memory.
    store->RetrySaving();
    EXPECT_EQ(store->GetInt("LevelPassedMax", 0), 9);

    m_disk.SetReadOnly(false);
    store->RetrySaving();
    EXPECT_TRUE(store->CanSave());
    // A key that was not changed in memory must survive the save as well.
    EXPECT_EQ(store->GetString("UnlockedSkin", ""), "3|4");
    EXPECT_EQ(RawDb(DbPath()).Rows("SELECT int_value FROM prefs WHERE key = 'LevelPassedMax'"), std::vector<std::string>{"9"});
}

// Text where the game keeps a number is reported, not taken silently for the default.
TEST_F(SqliteSettingsStoreTest, AValueOfTheWrongKindIsLogged) {
    // Opened and closed at once, only to create the table for the row below.
    SqliteSettingsStore::Open(DbPath());
    RawDb(DbPath()).Exec("INSERT INTO prefs(key, text_value) VALUES('Coins', 'lots')");
    auto store = SqliteSettingsStore::Open(DbPath());
    ASSERT_NE(store, nullptr);
    eng::LogCapture log;
    // The caller still gets its default; the log line, with key and text, is what tells this case
    // from a missing key.
    EXPECT_EQ(store->GetInt("Coins", 0), 0);
    EXPECT_TRUE(log.Contains("\"Coins\" holds the text \"lots\", not a number")) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(store->KindOf("Coins"), eng::StoredKind::Text);
}

} // namespace
