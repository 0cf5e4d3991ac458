/*
 * Drives the game's ad flow against a scripted first network and checks the outcome the caller
 * hears, the analytics events sent and, for banners, what the presenter shows. A test first sets
 * the script, the ids or the SDK, then calls MakeAds, asks for an ad and steps the world until the
 * recorded outcome has come. Outcomes arrive by callback some frames after the request, so they
 * are not read straight after a Show call. Request counts are either totals, which include the
 * loads made at start-up, or differences from a number taken just before the request.
 */
#include "game/ads/AdNetA.h"

#include "engine/services/AdPresenter.h"
#include "engine/services/FirstAdNetworkStandIn.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/ServiceHost.h"
#include "game/core/User.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

// The first network with banners 60 units high, so a banner's height in pixels is easy to tell.
class TallBannerSdk : public eng::FirstAdNetworkStandIn {
public:
    using FirstAdNetworkStandIn::FirstAdNetworkStandIn;
    AdSize AdaptiveBannerSizeAtFullWidth() const override { return {360, 60}; }
};

// With the game's switches only the first network is live; the country "de" gives the orders
// banner [NetA unit 0, NetA unit 1], interstitial [NetA 0] and rewarded [NetA 0].
class AdNetATest : public AdsWorld {
protected:
    // The cast is to a reference, so any other kind of presenter throws std::bad_cast instead of
    // giving a null to check.
    eng::HeadlessAdPresenter& Presenter() { return dynamic_cast<eng::HeadlessAdPresenter&>(eng::AdPresenter::Current()); }

    // Asks for a banner and steps until an outcome is heard or the limit of 3 is reached. In the
    // second case the list comes back empty, so callers compare the whole list or its size before
    // they index it.
    std::vector<Outcome> AskBanner(Ads& ads) {
        std::vector<Outcome> heard;
        ads.ShowBanner(Record(heard));
        StepUntil([&] { return !heard.empty(); }, 3);
        return heard;
    }
    std::vector<Outcome> heard;
};

TEST_F(AdNetATest, AFailedBannerLoadIsRetriedOnTheSameUnitBeforeTheWalkReportsFailure) {
    for (bool limited : {true, false}) {
        // Each pass starts from a fresh world with its own analytics, and the log is cleared, so
        // the counts of 2 below belong to one pass alone. The script is in place before MakeAds.
        Restart();
        StartAnalytics();
        log.Clear();
        Ads::LimitBannerEvent = limited;
        ScriptAds({{"networks", {{"first", {{"banner", {{"fill", 0}}}}}}}});
        Ads* ads = MakeAds();
        EXPECT_EQ(AskBanner(*ads), (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
        EXPECT_EQ(DesignEvents("banner:request"), 2) << "unit 1 means the last unit, which is unit 0";
        // The limit silences only the failure event. Two failed tries give two events without it
        // and none with it, while the two requests are counted in both passes.
        EXPECT_EQ(CountAdEvents("failed_show:banner:firstads:a-banner"), limited ? 0 : 2);
        EXPECT_EQ(log.Count("HandleFailedToReceiveAd event received with message: No fill"), 2);
        EXPECT_FALSE(Presenter().ShownBanner());
    }
}

TEST_F(AdNetATest, ALoadedBannerSetsTheHeightShowsAndReports) {
    // The SDK is replaced before MakeAds, so the ads object is created with the tall banner
    // already current.
    eng::FirstAdNetworkSdk::SetCurrent(std::make_unique<TallBannerSdk>(eng::ServiceHost::Current()));
    Ads* ads = MakeAds();
    EXPECT_EQ(AskBanner(*ads), (std::vector<Outcome>{Heard(true, false, Advertiser::NetA)}));
    // 60 units at scale 2 are 120 pixels, and 15 units are 30 pixels: 120 - 30 = 90. The presenter
    // still shows the full 120.
    EXPECT_FLOAT_EQ(Ads::BannerHeight, 90) << "120 pixels less 15 units at a display scale of 2";
    ASSERT_TRUE(Presenter().ShownBanner());
    EXPECT_EQ(Presenter().ShownBanner()->heightPx, 120);
    // Compared as a whole list, so the order is checked too, and any further ad event would fail
    // the test.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"loaded:banner:firstads:a-banner", "show:banner:firstads:a-banner"}));
    EXPECT_EQ(DesignEvents("banner:request"), 1);
    EXPECT_EQ(DesignEvents("banner:filling:FirstNetworkAdapter"), 1);
    EXPECT_EQ(DesignEvents("banner:show:FirstNetworkAdapter"), 1);
}

TEST_F(AdNetATest, ABannerThatLoadedOnceIsShownAgainWithoutANewLoad) {
    Ads* ads = MakeAds();
    ASSERT_EQ(AskBanner(*ads).size(), 1u);
    ads->HideBanner();
    ASSERT_FALSE(Presenter().ShownBanner());
    // Taken just before the second request, so the difference below is that request's own delay in
    // frames.
    int64_t asked = eng::Time::frameCount();
    auto again = AskBanner(*ads);
    ASSERT_EQ(again, (std::vector<Outcome>{Heard(true, false, Advertiser::NetA)}));
    EXPECT_EQ(again[0].frame - asked, 2) << "one frame to reach the entry, one to deliver";
    // Still the one request from the first showing: the second used the banner already loaded.
    EXPECT_EQ(DesignEvents("banner:request"), 1);
    EXPECT_TRUE(Presenter().ShownBanner());
}

TEST_F(AdNetATest, ABannerRequestWhileOneIsPendingGetsNoResultFromThisNetwork) {
    Ads* ads = MakeAds();
    std::vector<Outcome> first, second;
    ads->ShowBanner(Record(first));
    // One frame lets the first walk reach the network, so its load is pending when the second
    // request comes.
    Frames(1);
    ads->ShowBanner(Record(second));
    Seconds(3);
    EXPECT_EQ(first, (std::vector<Outcome>{Heard(true, false, Advertiser::NetA)}));
    EXPECT_TRUE(second.empty()) << "the banner driver never asks twice; the second walk waits";
    EXPECT_EQ(DesignEvents("banner:request"), 1);
}

TEST_F(AdNetATest, TheBannerStripIsResizedAtEveryLoadAndShownWhenTheSettingSaysSo) {
    for (int banner : {0, 1}) {
        Restart();
        UseRemote(nlohmann::json::object(), {{"banner", banner}});
        StartAnalytics();
        // Remote settings arrive some time after analytics starts. The ads object is made only
        // once they are ready, so the banner setting is there to be read.
        ASSERT_TRUE(StepUntil([] { return eng::AnalyticsService::Current().IsRemoteConfigsReady(); }));
        auto* strip = Make("Strip")->AddComponent<CountingStrip>();
        BannerStrip::SetLive(strip);
        Ads* ads = MakeAds();
        ASSERT_EQ(AskBanner(*ads).size(), 1u);
        // The setting doubles as the expected count: 0 means never shown, 1 means shown once. The
        // reset and the update happen once in both cases.
        EXPECT_EQ(strip->shows, banner);
        EXPECT_EQ(strip->resets, 1);
        EXPECT_EQ(strip->updates, 1);
    }
}

TEST_F(AdNetATest, TappingTheBannerIsReported) {
    ScriptAds({{"networks", {{"first", {{"banner", {{"viewer", "tap"}}}}}}}});
    Ads* ads = MakeAds();
    ASSERT_EQ(AskBanner(*ads).size(), 1u);
    // The scripted tap comes after the banner is up, so the world has to run on for a while.
    Seconds(1);
    EXPECT_EQ(CountAdEvents("clicked:banner:firstads:a-banner"), 1);
    EXPECT_EQ(DesignEvents("banner:click:FirstNetworkAdapter"), 1);
}

// Plays one video per row: "watch" sees it to the end and earns the reward, "close" leaves early.
// Both are heard as shown; only the second flag of the outcome and the number of reward events
// differ.
TEST_F(AdNetATest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    struct Row {
        const char* viewer;
        Outcome heard;
        int rewards;
    };
    for (Row row : {Row{"watch", Heard(true, true, Advertiser::NetA), 1}, Row{"close", Heard(true, false, Advertiser::NetA), 0}}) {
        Restart();
        StartAnalytics();
        ScriptAds({{"networks", {{"first", {{"rewarded", {{"viewer", row.viewer}}}}}}}});
        Ads* ads = MakeAds();
        ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::Hint); }));
        // Counted once the video is ready, so the loads made at start-up are left out and the one
        // extra request is the reload after the close.
        int requests = DesignEvents("reward:request");
        std::vector<Outcome> heard;
        ads->ShowRewardedVideo(Record(heard), AdPlacement::Hint);
        ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
        // The outcome is heard first; the half second leaves room for what follows the close
        // before the events are counted.
        Seconds(0.5f);
        EXPECT_EQ(heard, (std::vector<Outcome>{row.heard})) << row.viewer;
        EXPECT_EQ(CountAdEvents("reward_received:rewarded_video:firstads:a-hint"), row.rewards) << row.viewer;
        EXPECT_EQ(DesignEvents("reward:show:FirstNetworkAdapter"), 1);
        EXPECT_EQ(DesignEvents("reward:request"), requests + 1) << "the closed video's slot is loaded anew";
        EXPECT_TRUE(StatsWrapper::currentRewardedVideoPlacement.empty()) << "the reward timer stopped";
        // Stays false if no show event exists at all. With several, the last one decides.
        bool timed = false;
        for (auto& e : Analytics().Events())
            if (e["event_id"] == "show:rewarded_video:firstads:a-hint") timed = e.contains("duration_ms");
        EXPECT_TRUE(timed) << "the show event carries the watched time";
        EXPECT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::Hint); })) << row.viewer;
    }
}

TEST_F(AdNetATest, AVideoThatIsNotLoadedPassesOnAndStartsANewLoad) {
    ScriptAds({{"networks", {{"first", {{"rewarded", {{"fill", 0}}}}}}}});
    Ads* ads = MakeAds();
    // Gives the loads made at start-up time to fail before the requests are counted, so that the
    // one extra request comes from the show attempt.
    Seconds(6);
    int requests = DesignEvents("reward:request");
    std::vector<Outcome> heard;
    ads->ShowRewardedVideo(Record(heard), AdPlacement::SkipReward);
    Frames(4);
    EXPECT_EQ(heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
    EXPECT_EQ(CountAdEvents("failed_show:rewarded_video:firstads:a-skip"), 1);
    EXPECT_EQ(DesignEvents("reward:request"), requests + 1);
}

TEST_F(AdNetATest, AnInterstitialIsShownClosedAndTheNextOnePreloaded) {
    // The level number becomes part of one event's name, as in "inter:show:3:FirstNetworkAdapter"
    // below.
    GGame::Game::User()->LevelPlaying.SetValue(3);
    Ads* ads = MakeAds();
    // Time for the interstitial asked for at start-up to load; without it the show could find
    // nothing ready.
    Seconds(0.5f);
    std::vector<Outcome> heard;
    ads->ShowInterstitial(Record(heard));
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, (std::vector<Outcome>{Heard(true, false, Advertiser::NetA)}));
    EXPECT_EQ(CountAdEvents("show:interstitial:firstads:a-inter"), 1);
    EXPECT_EQ(DesignEvents("inter:show:FirstNetworkAdapter"), 1);
    EXPECT_EQ(DesignEvents("inter:show:3:FirstNetworkAdapter"), 1);
    EXPECT_EQ(DesignEvents("inter:request"), 2) << "preloaded at start-up and again after the close";
    EXPECT_TRUE(log.Contains("[ads]ShowInterstitial-done:NetA_0"));
}

TEST_F(AdNetATest, AnInterstitialThatIsNotLoadedPassesOnAfterStartingFreshLoads) {
    ScriptAds({{"networks", {{"first", {{"interstitial", {{"fill", 0}}}}}}}});
    Ads* ads = MakeAds();
    Seconds(0.5f);
    ads->ShowInterstitial(Record(heard));
    Frames(4);
    EXPECT_EQ(heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
    EXPECT_EQ(CountAdEvents("failed_show:interstitial:firstads:a-inter"), 1);
    // One request at start-up and one more from the failed show.
    EXPECT_EQ(DesignEvents("inter:request"), 2);
}

TEST_F(AdNetATest, TapsOnInterstitialsAreReported) {
    ScriptAds({{"networks", {{"first", {{"interstitial", {{"viewer", "tap"}}}}}}}});
    Ads* ads = MakeAds();
    Seconds(0.5f);
    ads->ShowInterstitial(Record(heard));
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0], Heard(true, false, Advertiser::NetA));
    EXPECT_EQ(CountAdEvents("clicked:interstitial:firstads:a-inter"), 1);
    EXPECT_EQ(DesignEvents("inter:click:FirstNetworkAdapter"), 1);
}

// With DEBUG set, the unit names in the events change to the "a-test-" ones. Interstitial and
// rewarded loads are made to fail so that their names turn up in failure events within a few
// frames, while the banner may fill and shows its name in the loaded event.
TEST_F(AdNetATest, TestModeServesThePublishedTestUnits) {
    Ads::DEBUG = true;
    ScriptAds({{"networks", {{"first", {{"interstitial", {{"fill", 0}}}, {"rewarded", {{"fill", 0}}}}}}}});
    Ads* ads = MakeAds();
    Seconds(0.5f);
    // The callbacks are empty because only the events are checked here.
    ads->ShowInterstitial({});
    ads->ShowRewardedVideo({}, AdPlacement::Hint);
    ads->ShowBanner({});
    Frames(4);
    EXPECT_EQ(CountAdEvents("failed_show:interstitial:firstads:a-test-inter"), 1);
    EXPECT_EQ(CountAdEvents("failed_show:rewarded_video:firstads:a-test-reward"), 1);
    Seconds(1);
    EXPECT_EQ(CountAdEvents("loaded:banner:firstads:a-test-banner"), 1);
}

// Uses the network object by itself, without an Ads object or a walk. Hint has a single unit, so
// index 1 is already past the end; that and -1 both give an empty id instead of reading outside
// the list.
TEST_F(AdNetATest, PlacementIdsFollowThePlacementAndStayInRange) {
    AdNetA net;
    net.InitSdkParams();
    struct Row {
        AdPlacement placement;
        int idx;
        const char* id;
    };
    for (Row row : {Row{AdPlacement::Banner, 0, "a-banner"}, Row{AdPlacement::Interstitial, 0, "a-inter"},
                    Row{AdPlacement::SkipReward, 0, "a-skip"}, Row{AdPlacement::Hint, 0, "a-hint"},
                    Row{AdPlacement::Hint, 1, ""}, Row{AdPlacement::Banner, -1, ""}})
        EXPECT_EQ(net.GetPlacementId(row.placement, row.idx), row.id) << NameOf(row.placement) << " " << row.idx;
    EXPECT_EQ(net.appid, "a-app");
    EXPECT_EQ(net.Name, "firstads");
}

TEST_F(AdNetATest, WithoutUnitsEveryRequestPassesOn) {
    // The network keeps its short name but has no units on this platform. The ids are set before
    // MakeAds.
    UseIds({{"first", {{"short_name", "firstads"}, {"android", nlohmann::json::object()}}}});
    Ads* ads = MakeAds();
    std::vector<Outcome> banner, inter, reward;
    // Three requests run side by side, each with its own list, so a request that heard nothing or
    // heard twice would show up.
    ads->ShowBanner(Record(banner));
    ads->ShowInterstitial(Record(inter));
    ads->ShowRewardedVideo(Record(reward), AdPlacement::Hint);
    Seconds(1);
    for (auto* heard : {&banner, &inter, &reward})
        EXPECT_EQ(*heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
}

} // namespace
} // namespace ads_test
