/*
 * Drives the audience network adapter mostly through the Ads orchestrator, and calls it directly
 * just for the placement id lookup. A test sets static switches, ids or an ad script first and
 * then builds Ads, because these are taken in during start-up. A request goes out with a recording
 * callback and engine frames are stepped until it answers. The result is then checked from several
 * sides: the recorded outcomes, the counted analytics events, the log lines, and the banner held
 * by the headless presenter.
 */
#include "game/ads/AdNetF.h"

#include "engine/services/AdPresenter.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

// The audience network switched on alone. With the country "de" the orders are banner
// [NetF 0, NetF 1], interstitial [NetF 0, NetF 1] and rewarded [NetF 1, NetF 0].
class AdNetFTest : public AdsWorld {
protected:
    // Runs ahead of the test body, so the switches are in place when MakeAds builds the orders.
    // The banner list has to be emptied as well: a network named there is dropped from the banner
    // order even when it is otherwise enabled.
    AdNetFTest() {
        Ads::adDisabled = {Advertiser::NetA, Advertiser::NetU};
        Ads::bannerDisabled = {};
    }
    // The cast to a reference throws std::bad_cast if another kind of presenter is current, so a
    // wrong setup ends the test instead of reading unrelated state.
    eng::HeadlessAdPresenter& Presenter() { return dynamic_cast<eng::HeadlessAdPresenter&>(eng::AdPresenter::Current()); }

    // Returns the outcomes heard for one request, or an empty vector if none came within the step
    // limit. Comparing the result with a one-element vector therefore checks both the content and
    // that the callback ran once.
    std::vector<Outcome> Wait(const std::function<void(AdCallback)>& ask) {
        std::vector<Outcome> heard;
        ask(Record(heard));
        StepUntil([&] { return !heard.empty(); }, 5);
        // Three more frames after the first answer give a duplicate answer time to show up in the
        // vector.
        Frames(3);
        return heard;
    }
    // The audience network with rewarded ids for both placements.
    void UseRewardedIds() {
        // Starts from the default ids so that banner and interstitial keep theirs, and replaces
        // the rewarded entry alone. Call it before MakeAds or InitSdkParams, which read the ids.
        auto ids = DefaultIds();
        ids["audience"]["android"]["rewarded"] = {{"SkipReward", {"f-skip"}}, {"Hint", {"f-hint"}}};
        UseIds(ids);
    }
};

TEST_F(AdNetFTest, ALoadedBannerIsShownWithTheStripAtItsFixedHeight) {
    auto* strip = Make("Strip")->AddComponent<CountingStrip>();
    // The strip has to be live before the request, since the fixed height is applied to it while
    // the banner is being shown.
    BannerStrip::SetLive(strip);
    Ads* ads = MakeAds();
    // The outcome reads as served, rewarded, network. A banner carries no reward, so the second
    // value is false.
    EXPECT_EQ(Wait([&](AdCallback cb) { ads->ShowBanner(cb); }), (std::vector<Outcome>{Heard(true, false, Advertiser::NetF)}));
    EXPECT_EQ(strip->fixedSizes, (std::vector<int>{35}));
    ASSERT_TRUE(Presenter().ShownBanner());
    EXPECT_EQ(Presenter().ShownBanner()->network, eng::AdNetwork::Audience);
    EXPECT_EQ(CountAdEvents("loaded:banner:audience:f-banner"), 1);
    EXPECT_EQ(CountAdEvents("show:banner:audience:f-banner"), 1);
    EXPECT_TRUE(log.Contains("[ads]ShowBanner-done:NetF_0"));
}

TEST_F(AdNetFTest, ABannerEntryBeyondTheIdsUsesTheLastId) {
    // With the limit off, both failed banner entries send their event, which the count of two
    // below depends on.
    Ads::LimitBannerEvent = false;
    ScriptAds({{"networks", {{"audience", {{"banner", {{"fill", 0}, {"failure", "no inventory"}}}}}}}});
    Ads* ads = MakeAds();
    // The order has units 0 and 1 but there is one banner id, so unit 1 falls back to the last id
    // and f-banner fails twice. NetA in the answer is the value reported when nothing was served;
    // that network is switched off here.
    EXPECT_EQ(Wait([&](AdCallback cb) { ads->ShowBanner(cb); }), (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
    EXPECT_EQ(CountAdEvents("failed_show:banner:audience:f-banner"), 2);
    EXPECT_EQ(AdLines("Ad view failed to load with error: no inventory"), 2);
}

TEST_F(AdNetFTest, HidingThrowsTheBannerViewAwayAndTheNextRequestMakesANewOne) {
    Ads* ads = MakeAds();
    // An assertion, because hiding proves nothing unless a banner was answered first.
    ASSERT_EQ(Wait([&](AdCallback cb) { ads->ShowBanner(cb); }).size(), 1u);
    ads->HideBanner();
    EXPECT_FALSE(Presenter().ShownBanner()) << "the view is disposed of";
    EXPECT_EQ(Wait([&](AdCallback cb) { ads->ShowBanner(cb); }), (std::vector<Outcome>{Heard(true, false, Advertiser::NetF)}));
    EXPECT_EQ(CountAdEvents("loaded:banner:audience:f-banner"), 2) << "a second view was loaded";
    EXPECT_TRUE(Presenter().ShownBanner());
}

TEST_F(AdNetFTest, AnInterstitialIsShownAndReloadedInPlaceAfterItCloses) {
    Ads* ads = MakeAds();
    Seconds(0.5f);
    // The first load belongs to start-up: one request is counted before anything has been shown.
    EXPECT_EQ(CountAdEvents("request:interstitial:audience:f-inter"), 1);
    EXPECT_EQ(Wait([&](AdCallback cb) { ads->ShowInterstitial(cb); }), (std::vector<Outcome>{Heard(true, false, Advertiser::NetF)}));
    EXPECT_EQ(CountAdEvents("show:interstitial:audience:f-inter"), 1);
    // One request from start-up and one from the close make two. The reload has been asked for by
    // now but needs more time to finish, hence the wait before the loaded events are counted.
    EXPECT_EQ(CountAdEvents("request:interstitial:audience:f-inter"), 2);
    EXPECT_TRUE(log.Contains("[ads]Interstitial ad closed."));
    Seconds(0.5f);
    EXPECT_EQ(CountAdEvents("loaded:interstitial:audience:f-inter"), 2);
}

TEST_F(AdNetFTest, AnInterstitialThatIsNotValidPassesOnAfterALoad) {
    ScriptAds({{"networks", {{"audience", {{"interstitial", {{"fill", 0}}}}}}}});
    Ads* ads = MakeAds();
    Seconds(0.5f);
    EXPECT_EQ(Wait([&](AdCallback cb) { ads->ShowInterstitial(cb); }), (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
    EXPECT_EQ(CountAdEvents("failed_show:interstitial:audience:f-inter"), 2) << "both entries are unit 0 at show time";
    // One request at start-up plus one from each of the two entries that found no valid ad makes
    // three.
    EXPECT_EQ(CountAdEvents("request:interstitial:audience:f-inter"), 3);
}

TEST_F(AdNetFTest, WithoutRewardedIdsEveryRewardedRequestPassesOn) {
    Ads* ads = MakeAds();
    // Three seconds rule out a load that is merely slow: readiness stays false because there is no
    // id to load.
    Seconds(3);
    EXPECT_FALSE(ads->IsRewardedVideoReady(AdPlacement::SkipReward));
    EXPECT_EQ(Wait([&](AdCallback cb) { ads->ShowRewardedVideo(cb, AdPlacement::SkipReward); }),
              (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
    // The event ends in an empty id. The rewarded order has two entries, units 1 and 0, so two
    // failures are counted.
    EXPECT_EQ(CountAdEvents("failed_show:rewarded_video:audience:"), 2) << "one per entry";
}

TEST_F(AdNetFTest, ARewardedVideoRewardsOnceFromWhicheverReportComesFirst) {
    struct Row {
        const char* viewer;
        Outcome heard;
        int confirmed;
    };
    // The scripted viewer decides the outcome: watching to the end earns the reward, while closing
    // early or tapping the ad still counts as served but without one.
    for (Row row : {Row{"watch", Heard(true, true, Advertiser::NetF), 1}, Row{"close", Heard(true, false, Advertiser::NetF), 0},
                    Row{"tap", Heard(true, false, Advertiser::NetF), 0}}) {
        // Each row begins with a fresh run, so analytics, log, ids and script are set up again
        // before Ads is built; counts from an earlier row would otherwise add up.
        Restart();
        StartAnalytics();
        log.Clear();
        UseRewardedIds();
        ScriptAds({{"networks", {{"audience", {{"rewarded", {{"viewer", row.viewer}}}}}}}});
        Ads* ads = MakeAds();
        // Asking only once the video is loaded leaves the viewer's action as the one thing that
        // decides the result.
        ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::Hint); }));
        EXPECT_EQ(Wait([&](AdCallback cb) { ads->ShowRewardedVideo(cb, AdPlacement::Hint); }), (std::vector<Outcome>{row.heard}))
            << row.viewer;
        Seconds(0.5f);
        EXPECT_EQ(CountAdEvents("show:rewarded_video:audience:f-hint"), 1) << row.viewer;
        EXPECT_EQ(CountAdEvents("reward_received:rewarded_video:audience:f-hint"), row.confirmed) << row.viewer;
        EXPECT_EQ(CountAdEvents("clicked:rewarded_video:audience:f-hint"), std::string(row.viewer) == "tap" ? 1 : 0);
        EXPECT_EQ(CountAdEvents("request:rewarded_video:audience:f-hint"), 2) << "loaded again in place after the close";
        EXPECT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::Hint); })) << row.viewer;
    }
}

TEST_F(AdNetFTest, PlacementIdsFollowThePlacementAndStayInRange) {
    UseRewardedIds();
    AdNetF net;
    // The adapter stands alone here, without an orchestrator, so the test itself has to make it
    // read its ids.
    net.InitSdkParams();
    struct Row {
        AdPlacement placement;
        int idx;
        const char* id;
    };
    // Unit 1 of the interstitial lies past its single id and yields an empty string, not an
    // out-of-range read.
    for (Row row : {Row{AdPlacement::Banner, 0, "f-banner"}, Row{AdPlacement::Interstitial, 0, "f-inter"},
                    Row{AdPlacement::SkipReward, 0, "f-skip"}, Row{AdPlacement::Interstitial, 1, ""}})
        EXPECT_EQ(net.GetPlacementId(row.placement, row.idx), row.id) << NameOf(row.placement) << " " << row.idx;
    EXPECT_EQ(net.Name, "audience");
}

TEST_F(AdNetFTest, DestroyingTheOrchestratorDisposesOfEveryAd) {
    Ads* ads = MakeAds();
    ASSERT_EQ(Wait([&](AdCallback cb) { ads->ShowBanner(cb); }).size(), 1u);
    eng::Destroy(ads->gameObject());
    Frames(1);
    // The presenter lives on after the orchestrator, so a banner that was not disposed of would
    // still be found here.
    EXPECT_FALSE(Presenter().ShownBanner());
    EXPECT_TRUE(log.Contains("[ads]AdNetF destroyed"));
}

} // namespace
} // namespace ads_test
