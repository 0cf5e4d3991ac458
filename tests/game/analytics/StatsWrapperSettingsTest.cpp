/*
 * Checks how the static getters of StatsWrapper turn remote texts into numbers, switches and
 * strings. A test either writes to `recorded->remote`, which leaves the settings not arrived, or
 * calls Arrive, which replaces the whole set and marks it arrived. The getters work without a
 * wrapper object; only the last test starts one, to get its change handler.
 */
#include "tests/game/analytics/AnalyticsWorld.h"

namespace {

using analytics_test::AnalyticsWorld;
using StatsWrapperSettingsTest = AnalyticsWorld;

// Shared by the two situations that must look alike to the game: nothing arrived, and arrived
// without the keys.
void ExpectDefaults(const char* when) {
    // Adds `when` to a failure message, since both callers would otherwise report the same line.
    SCOPED_TRACE(when);
    EXPECT_TRUE(StatsWrapper::ShowAd());
    EXPECT_EQ(StatsWrapper::InterstitialRuler(), 0);
    EXPECT_EQ(StatsWrapper::InterstitialStartLevel(), 3);
    EXPECT_EQ(StatsWrapper::InterstitialInterval(), 10);
    EXPECT_EQ(StatsWrapper::InterstitialLevel(), 1);
    EXPECT_FALSE(StatsWrapper::IsShowUIBanner());
    EXPECT_EQ(StatsWrapper::InterstitialOrderRuler(), 0);
    EXPECT_EQ(StatsWrapper::ParkingPopStartLevel(), 1);
    EXPECT_EQ(StatsWrapper::DoubleRewardStartLevel(), 1);
}

// Each value differs from the default listed above, so a getter that fell back to its default
// would fail the test.
const std::map<std::string, std::string> kEverySetting = {
    {"show_ad", "0"}, {"in_ruler", "1"},   {"in_startlv", "6"}, {"in_interval", "45"}, {"in_played", "2"},
    {"banner", "1"},  {"in_order", "4"},   {"parking_lv", "8"}, {"d_rw_lv", "9"},
};

TEST_F(StatsWrapperSettingsTest, EverySettingAnswersItsDefaultUntilTheRemoteSettingsArrive) {
    // Values that the service holds but has not declared arrived must not leak through.
    recorded->remote = kEverySetting;
    ExpectDefaults("not arrived");
    recorded->Arrive({});
    ExpectDefaults("arrived without the keys");
}

TEST_F(StatsWrapperSettingsTest, ArrivedSettingsAreReadUnderTheirKeys) {
    recorded->Arrive(kEverySetting);
    EXPECT_FALSE(StatsWrapper::ShowAd());
    EXPECT_EQ(StatsWrapper::InterstitialRuler(), 1);
    EXPECT_EQ(StatsWrapper::InterstitialStartLevel(), 6);
    EXPECT_EQ(StatsWrapper::InterstitialInterval(), 45);
    EXPECT_EQ(StatsWrapper::InterstitialLevel(), 2);
    EXPECT_TRUE(StatsWrapper::IsShowUIBanner());
    EXPECT_EQ(StatsWrapper::InterstitialOrderRuler(), 4);
    EXPECT_EQ(StatsWrapper::ParkingPopStartLevel(), 8);
    EXPECT_EQ(StatsWrapper::DoubleRewardStartLevel(), 9);
}

TEST_F(StatsWrapperSettingsTest, OnlyWholeNumberTextsReplaceTheDefault) {
    struct Case {
        const char* text;
        int expected;
    };
    // A sign directly before the digits and blanks around the number are accepted. Fractions,
    // exponents, hex and trailing letters give the default of 10, as does 99999999999, which does
    // not fit an int, while 2147483647, the largest 32-bit value, is kept.
    const Case cases[] = {
        {"20", 20},          {"0", 0},   {"-5", -5},  {"+7", 7},  {" 30 ", 30}, {"abc", 10}, {"", 10},
        {"5.0", 10},         {"1e3", 10}, {"12abc", 10}, {"0x10", 10}, {"+-5", 10}, {"- 5", 10}, {"+", 10},
        {"99999999999", 10}, {"2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        recorded->Arrive({{"in_interval", c.text}});
        EXPECT_EQ(StatsWrapper::InterstitialInterval(), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(StatsWrapperSettingsTest, SwitchesReadTheirNumbersDifferently) {
    struct Case {
        const char* text;
        bool showAd;
        bool banner;
    };
    // The ad switch is on for anything but 0; the banner strip only for exactly 1.
    const Case cases[] = {{"0", false, false}, {"1", true, true}, {"2", true, false}, {"-1", true, false}, {"on", true, false}};
    // "on" is no number, so both switches take their defaults: ads shown, banner hidden.
    for (const auto& c : cases) {
        recorded->Arrive({{"show_ad", c.text}, {"banner", c.text}});
        EXPECT_EQ(StatsWrapper::ShowAd(), c.showAd) << c.text;
        EXPECT_EQ(StatsWrapper::IsShowUIBanner(), c.banner) << c.text;
    }
}

TEST_F(StatsWrapperSettingsTest, AChangedValueIsSeenAtTheNextRead) {
    recorded->Arrive({{"in_startlv", "4"}});
    EXPECT_EQ(StatsWrapper::InterstitialStartLevel(), 4);
    recorded->Arrive({{"in_startlv", "9"}});
    EXPECT_EQ(StatsWrapper::InterstitialStartLevel(), 9);
    // An empty set brings back the default 3 and not the last value 9, so nothing is remembered
    // between reads.
    recorded->Arrive({});
    EXPECT_EQ(StatsWrapper::InterstitialStartLevel(), 3);
}

TEST_F(StatsWrapperSettingsTest, ABadRemoteValueIsLoggedAndPlayGoesOn) {
    recorded->Arrive({{"in_played", "lots"}});
    // Opened after Arrive, so the message must come from the read on the next line and not from
    // the arrival.
    eng::LogCapture log;
    EXPECT_EQ(StatsWrapper::InterstitialLevel(), 1);
    EXPECT_TRUE(log.Contains("\"in_played\" = \"lots\""));
}

TEST_F(StatsWrapperSettingsTest, RemoteStringsFallBackOnlyWhileNotArrived) {
    recorded->remote = {{"note", "hello"}};
    EXPECT_EQ(StatsWrapper::GetRemoteString("note", "none"), "none");
    recorded->Arrive({{"note", "hello"}});
    EXPECT_EQ(StatsWrapper::GetRemoteString("note", "none"), "hello");
    // A key that is missing after arrival gives the fallback too.
    EXPECT_EQ(StatsWrapper::GetRemoteString("missing", "none"), "none");
}

TEST_F(StatsWrapperSettingsTest, TheChangeHandlerLogsAndSaysWhenTheSettingsAreNotThere) {
    // The capture has to exist before the wrapper, because starting it already runs the handler
    // once.
    eng::LogCapture log;
    StartWrapper();
    EXPECT_EQ(log.Count("onCommandCenterUpdate"), 1);
    EXPECT_EQ(log.Count("IsCommandCenterReady false"), 1);
    recorded->Arrive({{"show_ad", "0"}});
    EXPECT_EQ(log.Count("onCommandCenterUpdate"), 2);
    // Still 1: the second run of the handler found the settings there.
    EXPECT_EQ(log.Count("IsCommandCenterReady false"), 1);
}

} // namespace
