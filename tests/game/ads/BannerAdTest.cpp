/*
 * Follows the banner driver through stepped time: its first request, the retry after a failure,
 * the timed swap of a video network banner and the rule of one driver. MakeDriver makes the
 * orchestrator first, which also switches on the ad log that Requests counts from.
 */
#include "game/ads/BannerAd.h"

#include "game/ads/AdsTypes.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

class BannerAdTest : public AdsWorld {
protected:
    BannerAdTest() { RegisterAdsTypes(); }
    // A fresh run whose analytics remote settings are `settings`, already arrived.
    void RunWithSettings(const nlohmann::json& settings) {
        Restart();
        UseRemote(nlohmann::json::object(), settings);
        StartAnalytics();
        ASSERT_TRUE(StepUntil([] { return eng::AnalyticsService::Current().IsRemoteConfigsReady(); }));
    }
    BannerAd* MakeDriver() {
        MakeAds();
        return Make("BannerAd")->AddComponent<BannerAd>();
    }
    // Counts over the whole test, as the log is not cleared in between.
    int Requests() const { return AdLines("ShowBanner: "); }
};

TEST_F(BannerAdTest, TheFirstRequestComesThreeSecondsAfterStartAndAFilledBannerIsNotAskedForAgain) {
    BannerAd* driver = MakeDriver();
    Seconds(2.9f);
    EXPECT_EQ(Requests(), 0);
    Seconds(0.2f);
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(driver->IsRequiring());
    ASSERT_TRUE(StepUntil([&] { return !driver->IsRequiring(); }));
    EXPECT_EQ(CountAdEvents("show:banner"), 1);
    Seconds(60);
    EXPECT_EQ(Requests(), 1) << "the first network refreshes its banner itself";
}

TEST_F(BannerAdTest, AFailingBannerIsAskedForAgainOneSecondAfterEachFailedWalk) {
    // Failures come without delay, so the gap between requests is almost only the driver's own
    // wait.
    ScriptAds({{"networks", {{"first", {{"banner", {{"fill", 0}, {"delay", 0}}}}}}}});
    BannerAd* driver = MakeDriver();
    Seconds(3.1f);
    ASSERT_EQ(Requests(), 1);
    ASSERT_TRUE(StepUntil([&] { return !driver->IsRequiring(); }));
    Seconds(0.8f);
    EXPECT_EQ(Requests(), 1) << "the retry waits a full second";
    Seconds(0.4f);
    EXPECT_EQ(Requests(), 2);
    Seconds(5);
    // Two requests are out by now, and five seconds at slightly more than one second each add four
    // or five.
    EXPECT_GE(Requests(), 6);
    EXPECT_LE(Requests(), 7);
    EXPECT_EQ(CountAdEvents("show:banner"), 0);
}

TEST_F(BannerAdTest, WithAdsSwitchedOffAtStartNoBannerIsEverAskedFor) {
    RunWithSettings({{"show_ad", 0}});
    MakeDriver();
    Seconds(10);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(BannerAdTest, AVideoNetworkBannerIsSwappedForANewOneFortySecondsAfterItShowed) {
    BannerAd* driver = MakeDriver();
    // Called directly to report a video network banner at time zero. The swap starts at 40 s and
    // asks again at 40.5 s, between the two checks at 39.9 s and 40.6 s.
    driver->Callback(true, false, Advertiser::NetU);
    Seconds(39.9f);
    EXPECT_EQ(Requests(), 1) << "only the start-up request";
    Seconds(0.7f);
    EXPECT_EQ(Requests(), 2) << "hidden, then asked for again half a second later";
}

TEST_F(BannerAdTest, ASecondDriverDestroysItselfAndTheFirstStaysInstance) {
    BannerAd* first = MakeDriver();
    eng::GameObject* second = Make("Second");
    second->AddComponent<BannerAd>();
    Frames(2);
    EXPECT_EQ(BannerAd::Instance.Get(), first);
    // Passes the three-second mark, where a surviving copy would have added its own request.
    Seconds(3.2f);
    EXPECT_EQ(Requests(), 1) << "the copy asked for nothing";
}

} // namespace
} // namespace ads_test
