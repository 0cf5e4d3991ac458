/*
 * Covers loading, storing, notifying and range limits of an integer setting. The fixture adds its
 * listener on construction and never calls Init itself, so m_seen holds each announcement from the
 * first load on. Several tests write to the store behind the value's back, which tells a real
 * write apart from a skipped one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/IntAttrValue.h"
#include "engine/core/Log.h"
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
    // Before Init the value is 0, not the default 2; the default comes in only when Init finds no
    // usable stored number.
    EXPECT_EQ(m_value.Value(), 0);
    EXPECT_FALSE(m_settings.Store().HasKey("Keys"));
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(IntAttrValueTest, InitOfANeverWrittenKeyStoresTheDefault) {
    m_value.Init();
    EXPECT_EQ(m_value.Value(), 2);
    EXPECT_TRUE(m_settings.Store().HasKey("Keys"));
    // The fallback -1 differs from the default, so a missing key could not pass for a stored 2.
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
    // The value in memory stays 2. If SetValue skipped an equal value, this 99 would survive in
    // the store.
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
    // Refresh announces the 5 held in memory, not the 99 in the store.
    EXPECT_EQ(m_seen, (std::vector<int>{2, 5, 5}));
    EXPECT_EQ(m_settings.Store().GetInt("Keys", -1), 99);
}


TEST_F(IntAttrValueTest, ACountersRangeHoldsOnLoadWithOneLogLineAndOnEveryChange) {
    struct Row {
        int stored;
        int loaded;
        bool logged;
    };
    for (const Row& row : {Row{5, 5, false}, Row{-3, 0, true}, Row{2147483647, 100, true}, Row{100, 100, false}}) {
        // The last two arguments are the lowest and highest value allowed: a stored -3 loads as 0
        // and 2147483647 as 100, while 100 itself is in range and is not logged.
        IntAttrValue counter{"Coins", 0, 0, 100};
        m_settings.Store().SetInt("Coins", row.stored);
        eng::LogCapture log;
        counter.Init();
        EXPECT_EQ(counter.Value(), row.loaded) << row.stored;
        EXPECT_EQ(m_settings.Store().GetInt("Coins", -1), row.loaded) << row.stored;
        EXPECT_EQ(log.Count("Stored Coins was"), row.logged ? 1 : 0) << row.stored;
        // The first Init wrote the corrected number back, so a second load finds nothing to log.
        counter.Init();
        EXPECT_EQ(log.Count("Stored Coins was"), row.logged ? 1 : 0) << "the stored value was mended";
    }
    IntAttrValue counter{"Coins", 0, 0, 100};
    counter.Init();
    eng::LogCapture log;
    // The last row left 100 in the store, so this asks for 600 and gets 100.
    counter.SetValue(counter.Value() + 500);
    EXPECT_EQ(counter.Value(), 100);
    counter.SetValue(-1);
    EXPECT_EQ(m_settings.Store().GetInt("Coins", -1), 0);
    EXPECT_TRUE(log.Lines().empty()) << "a change within the game is brought in silently";
}

TEST_F(IntAttrValueTest, TextUnderTheKeyIsLoggedAndTheDefaultTaken) {
    m_settings.Store().SetString("Keys", "many");
    eng::LogCapture log;
    m_value.Init();
    EXPECT_EQ(m_value.Value(), 2);
    EXPECT_EQ(log.Count("\"Keys\" holds text"), 1) << ::testing::PrintToString(log.Lines());
}

} // namespace
