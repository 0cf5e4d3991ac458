#include <gtest/gtest.h>

#include <vector>

#include "game/core/IntAttrValue.h"
#include "tests/game/core/MemorySettingsScope.h"

namespace {

class IntAttrValueTest : public ::testing::Test {
protected:
    IntAttrValueTest() {
        m_value.AddListener([this](int v) { m_seen.push_back(v); });
    }

    MemorySettingsScope m_settings;
    IntAttrValue m_value{"Keys", 2};
    std::vector<int> m_seen;
};

TEST_F(IntAttrValueTest, CreationReadsAndWritesNothing) {
    EXPECT_EQ(m_value.Value(), 0);
    EXPECT_FALSE(m_settings.Store().HasKey("Keys"));
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(IntAttrValueTest, InitOfANeverWrittenKeyStoresTheDefault) {
    m_value.Init();
    EXPECT_EQ(m_value.Value(), 2);
    EXPECT_TRUE(m_settings.Store().HasKey("Keys"));
    EXPECT_EQ(m_settings.Store().GetInt("Keys", -1), 2);
    EXPECT_EQ(m_seen, std::vector<int>{2});
}

TEST_F(IntAttrValueTest, InitLoadsTheStoredValueAndReloadsWhenCalledAgain) {
    m_settings.Store().SetInt("Keys", 7);
    m_value.Init();
    EXPECT_EQ(m_value.Value(), 7);

    m_settings.Store().SetInt("Keys", 9);
    m_value.Init();
    EXPECT_EQ(m_value.Value(), 9);
    EXPECT_EQ(m_seen, (std::vector<int>{7, 9}));
}

TEST_F(IntAttrValueTest, SettingTheSameValueStillWritesAndNotifies) {
    m_value.Init();
    m_settings.Store().SetInt("Keys", 99);
    m_value.SetValue(2);
    EXPECT_EQ(m_settings.Store().GetInt("Keys", -1), 2);
    EXPECT_EQ(m_seen, (std::vector<int>{2, 2}));
}

TEST_F(IntAttrValueTest, RefreshNotifiesWithoutWriting) {
    m_value.Init();
    m_value.SetValue(5);
    m_settings.Store().SetInt("Keys", 99);
    m_value.Refresh();
    EXPECT_EQ(m_seen, (std::vector<int>{2, 5, 5}));
    EXPECT_EQ(m_settings.Store().GetInt("Keys", -1), 99);
}

} // namespace
