/*
 * Checks how MobileNotifications::Test reads the LastLoginTime setting: a well-formed text is
 * parsed, while a missing or damaged one gives back the time passed in, and neither of those two
 * cases writes to the store. The last test checks that the first instance outlives both a second
 * copy and a scene change.
 */
#include "game/analytics/MobileNotifications.h"
#include "tests/game/analytics/AnalyticsWorld.h"

namespace {

using analytics_test::AnalyticsWorld;
using MobileNotificationsTest = AnalyticsWorld;

// std::tm counts years from 1900 and months from 0, so 1 May 2024 becomes 124, 4, 1. The weekday,
// day of the year and daylight fields stay 0.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

void ExpectSameTime(const std::tm& a, const std::tm& b) {
    EXPECT_EQ(a.tm_year, b.tm_year);
    EXPECT_EQ(a.tm_mon, b.tm_mon);
    EXPECT_EQ(a.tm_mday, b.tm_mday);
    EXPECT_EQ(a.tm_hour, b.tm_hour);
    EXPECT_EQ(a.tm_min, b.tm_min);
    EXPECT_EQ(a.tm_sec, b.tm_sec);
}

TEST_F(MobileNotificationsTest, WithoutAStoredTimeNowIsReadBackAndNothingIsWritten) {
    const std::tm now = At(2024, 5, 1, 9, 30, 15);
    ExpectSameTime(MobileNotifications::Test(now), now);
    EXPECT_FALSE(settings->HasKey("LastLoginTime"));
}

TEST_F(MobileNotificationsTest, AStoredTimeIsReadInItsFormat) {
    settings->SetString("LastLoginTime", "2023-12-31 23:59:58");
    ExpectSameTime(MobileNotifications::Test(At(2024, 5, 1, 9, 30, 15)), At(2023, 12, 31, 23, 59, 58));
    // 2024 is a leap year, so 29 February is accepted here, while the same day in 2023 counts as
    // damaged in the next test.
    settings->SetString("LastLoginTime", "2024-02-29 00:00:00");
    ExpectSameTime(MobileNotifications::Test(At(2024, 5, 1, 9, 30, 15)), At(2024, 2, 29, 0, 0, 0));
}

TEST_F(MobileNotificationsTest, ADamagedStoredTimeIsLoggedAndLeftAlone) {
    const std::tm now = At(2024, 5, 1, 9, 30, 15);
    // The last five texts look close to right but fail on trailing text, month 13, a 29 February
    // in 2023, hour 24 and a one-digit month.
    for (const char* damaged : {"yesterday", "", "2023-12-31", "2023-12-31 23:59:58x", "2023-13-01 00:00:00",
                                "2023-02-29 10:00:00", "2023-12-31 24:00:00", "2023-1-31 10:00:00"}) {
        settings->SetString("LastLoginTime", damaged);
        eng::LogCapture log;
        ExpectSameTime(MobileNotifications::Test(now), now);
        EXPECT_TRUE(log.Contains("LastLoginTime")) << '"' << damaged << '"';
        EXPECT_EQ(settings->GetString("LastLoginTime", "-"), damaged);
    }
}

TEST_F(MobileNotificationsTest, ASecondCopyDestroysItselfAndTheFirstSurvivesSceneChanges) {
    // Both callbacks answer true, so loading "Other" succeeds without a real scene behind it.
    engine->SetSceneLoader([](const std::string&) { return true; }, [](const std::string&, eng::Scene&) { return true; });
    MobileNotifications* first = Make("Notifications")->AddComponent<MobileNotifications>();
    eng::Ref<MobileNotifications> second(Make("Copy")->AddComponent<MobileNotifications>());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(MobileNotifications::Instance.Get(), first);
    ASSERT_TRUE(engine->LoadSceneNow("Other"));
    Frames(1);
    EXPECT_EQ(MobileNotifications::Instance.Get(), first);
}

} // namespace
