/*
 * Checks the process-wide store behind SettingsStore::Current(): what stands in when none is set,
 * and how SetCurrent takes over a new one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/MemorySettingsStore.h"

namespace {

using eng::SettingsStore;

class SettingsStoreCurrentTest : public ::testing::Test {
protected:
    // The current store outlives a test, so it is cleared here to keep values from leaking into
    // the next.
    void TearDown() override { SettingsStore::SetCurrent(nullptr); }
};

TEST_F(SettingsStoreCurrentTest, WithoutAStoreSetAMemoryStoreStandsIn) {
    SettingsStore::SetCurrent(nullptr);
    eng::LogCapture log;
    SettingsStore::Current().SetInt("Coins", 3);
    EXPECT_EQ(SettingsStore::Current().GetInt("Coins", 0), 3);
    // Current() is called twice, but the missing store is reported once.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsStoreCurrentTest, SetCurrentReplacesTheStore) {
    auto owned = std::make_unique<eng::MemorySettingsStore>();
    auto* first = owned.get();
    SettingsStore::SetCurrent(std::move(owned));
    EXPECT_EQ(&SettingsStore::Current(), first);
    SettingsStore::Current().SetInt("Coins", 3);

    SettingsStore::SetCurrent(std::make_unique<eng::MemorySettingsStore>());
    EXPECT_FALSE(SettingsStore::Current().HasKey("Coins"));
}

} // namespace
