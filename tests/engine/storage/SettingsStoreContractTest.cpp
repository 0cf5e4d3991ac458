/*
 * Runs one set of tests against the memory store and the SQLite store, so that the game can use
 * either without noticing a difference. For each test SetUp builds a new store from the current
 * StoreKind, and the tests reach it only through the SettingsStore interface.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using eng::SettingsStore;

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const TempDir&)> make;
};

// What every store must do, run against each store the game can be given.
class SettingsStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        m_store = GetParam().make(m_dir);
        ASSERT_NE(m_store, nullptr);
    }
    SettingsStore& Store() { return *m_store; }

    // Declared before the store and so destroyed after it: the database is closed while its
    // directory object still exists.
    TempDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
};

TEST_P(SettingsStoreContract, MissingKeyReadsAsDefault) {
    EXPECT_FALSE(Store().HasKey("never"));
    EXPECT_EQ(Store().GetInt("never", 42), 42);
    EXPECT_EQ(Store().GetString("never", "fallback"), "fallback");
    // Asked again because reading with a default must not create the key.
    EXPECT_FALSE(Store().HasKey("never"));
}

TEST_P(SettingsStoreContract, IntsAndStringsReadBackExactly) {
    for (int v : {0, 1, -1, INT_MAX, INT_MIN}) {
        Store().SetInt("n", v);
        // The default 7 is not among the values, so a lost value cannot pass as a stored one.
        EXPECT_EQ(Store().GetInt("n", 7), v);
    }
    // The explicit length keeps the NUL and what follows; built from the literal alone, the string
    // would end at "a".
    const std::string withNul("a\0b", 3);
    for (const std::string& v : {std::string(), std::string("3|17|2"), std::string("Grüße 🐰"), withNul,
                                 std::string(100000, 'x')}) {
        Store().SetString("s", v);
        EXPECT_EQ(Store().GetString("s", "default"), v);
    }
    EXPECT_TRUE(Store().HasKey("n"));
    EXPECT_TRUE(Store().HasKey("s"));
}

TEST_P(SettingsStoreContract, ReadingTheOtherKindGivesTheDefault) {
    Store().SetString("k", "12");
    // Text that looks like a number is not converted.
    EXPECT_EQ(Store().GetInt("k", 7), 7);
    EXPECT_EQ(Store().GetString("k", "d"), "12");

    Store().SetInt("k", 5);
    EXPECT_EQ(Store().GetString("k", "d"), "d");
    EXPECT_EQ(Store().GetInt("k", 7), 5);

    // An empty string is a stored text, not a missing value, so it must replace the number.
    Store().SetString("k", "");
    EXPECT_EQ(Store().GetInt("k", 7), 7);
    EXPECT_EQ(Store().GetString("k", "d"), "");
}

TEST_P(SettingsStoreContract, KeysAreStoredLiterally) {
    const std::string keys[] = {
        "Coins",
        "coins",
        "'; DROP TABLE prefs; --",
        "it's",
        "say \"hi\"",
        "%",
        "_",
        "a%",
        "?1",
        ":key",
        "@key",
        "$key",
        "back\\slash",
        "",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        "line\nbreak",
        "ключ",
    };
    int i = 0;
    // All keys are written before any is read, so keys that a store confuses show up: if case were
    // ignored, "Coins" would read 101, the value of "coins", instead of 100.
    for (const auto& key : keys) Store().SetInt(key, 100 + i++);
    i = 0;
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Store().HasKey(key));
        EXPECT_EQ(Store().GetInt(key, -1), 100 + i++);
    }
    // Found only if keys were cut at the NUL.
    EXPECT_FALSE(Store().HasKey("nul"));
    EXPECT_FALSE(Store().HasKey("a"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContract,
    ::testing::Values(
        StoreKind{"Memory", [](const TempDir&) { return std::make_unique<eng::MemorySettingsStore>(); }},
        StoreKind{"Sqlite",
                  [](const TempDir& dir) -> std::unique_ptr<SettingsStore> {
                      return eng::SqliteSettingsStore::Open(dir.File("settings.db"));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
