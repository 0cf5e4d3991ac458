/*
 * Tests a text setting that is loaded by Init and written through to the current settings store. A
 * listener added in the fixture records the notified values, so their order and repeats can be
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/StringAttrValue.h"
#include "tests/game/core/MemorySettingsScope.h"

namespace {

class StringAttrValueTest : public ::testing::Test {
protected:
    StringAttrValueTest() {
        m_value.AddListener([this](const std::string& v) { m_seen.push_back(v); });
    }

    // Declared before the value, so the fresh store is current before the value is made and until
    // after it is destroyed.
    MemorySettingsScope m_settings;
    StringAttrValue m_value{"UserName", "Player"};
    std::vector<std::string> m_seen;
};

TEST_F(StringAttrValueTest, InitOfANeverWrittenKeyStoresTheDefault) {
    EXPECT_EQ(m_value.Value(), "");
    m_value.Init();
    EXPECT_EQ(m_value.Value(), "Player");
    EXPECT_EQ(m_settings.Store().GetString("UserName", "missing"), "Player");
    EXPECT_EQ(m_seen, std::vector<std::string>{"Player"});
}

// An empty name is a name the player chose, not a missing key.
TEST_F(StringAttrValueTest, StoredEmptyTextIsKept) {
    m_settings.Store().SetString("UserName", "");
    m_value.Init();
    EXPECT_EQ(m_value.Value(), "");
}

TEST_F(StringAttrValueTest, SetValueWritesThroughAndNotifies) {
    m_value.Init();
    m_value.SetValue("Ann");
    // Setting the same text again still notifies, so "Ann" is seen twice.
    m_value.SetValue("Ann");
    EXPECT_EQ(m_settings.Store().GetString("UserName", "missing"), "Ann");
    EXPECT_EQ(m_seen, (std::vector<std::string>{"Player", "Ann", "Ann"}));
}

} // namespace
