/*
 * Checks the video network adapter against a fake SDK that records calls and reports results only
 * when told to. MakeAdsWithFake installs the fake, builds Ads and lets start-up finish; a test
 * then marks placements ready, sends a request and steps a few frames so that the adapter is
 * asked. For a served ad the answer stays pending until Finish passes a result to the adapter's
 * listener, or, for banners, until a timeout runs out. The last test leaves the fake out and uses
 * the scripted SDK.
 */
#include "game/ads/AdNetU.h"

#include <algorithm>
#include <set>

#include "engine/services/VideoAdNetworkSdk.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

using Result = eng::VideoAdNetworkSdk::ShowResult;

// The video network's SDK as the test drives it: placements are ready when the test says so,
// and the listener hears what the test reports.
class FakeVideoSdk : public eng::VideoAdNetworkSdk {
public:
    // Has to be set before Ads is built, because the adapter asks during start-up and then neither
    // initializes the SDK nor listens to it.
    bool supported = true;
    bool initialized = false;
    std::string startedWith;
    // Ids that answer as ready. The test fills this by hand; Load does not, so a reload alone
    // leaves a placement not ready.
    std::set<std::string> ready;
    // Calls are kept in order and with repeats, so a test can compare the whole sequence and
    // notice an extra one.
    std::vector<std::string> loads, shows, bannerShows;
    // Not owned. An adapter has to take itself out before it dies, or Finish would call a dead
    // object.
    std::vector<Listener*> listeners;
    // Stays empty until a position is set, so comparing it also proves that the call was made.
    std::optional<BannerPosition> bannerPosition;
    int bannerHides = 0;

    bool IsSupported() const override { return supported; }
    void Initialize(const std::string& gameId, bool) override {
        startedWith = gameId;
        initialized = true;
    }
    bool IsInitialized() const override { return initialized; }
    void AddListener(Listener* l) override { listeners.push_back(l); }
    void RemoveListener(Listener* l) override { std::erase(listeners, l); }
    void Load(const std::string& id) override { loads.push_back(id); }
    bool IsReady(const std::string& id) const override { return ready.count(id) > 0; }
    // Uses up the readiness, as one loaded video serves one show. No result follows by itself; the
    // test sends it with Finish.
    void Show(const std::string& id) override {
        shows.push_back(id);
        ready.erase(id);
    }
    void SetBannerPosition(BannerPosition p) override { bannerPosition = p; }
    // Unlike Show, this leaves the id ready, so a later banner request is served without marking
    // it again.
    void ShowBanner(const std::string& id) override { bannerShows.push_back(id); }
    void HideBanner() override { ++bannerHides; }

    void Finish(const std::string& id, Result result) {
        // Walks a copy, because a listener may add or remove listeners while it handles the
        // report, which would invalidate the iteration.
        auto snapshot = listeners;
        for (auto* l : snapshot) l->OnFinish(id, result);
    }
};

// The video network switched on alone: every order is the single entry NetU unit 0.
class AdNetUTest : public AdsWorld {
protected:
    AdNetUTest() { Ads::adDisabled = {Advertiser::NetA, Advertiser::NetF}; }

    // Installs a new fake and starts Ads on it. The three seconds cover start-up, so the SDK is
    // initialized and the first loads are recorded on return.
    Ads* MakeAdsWithFake() {
        auto made = std::make_unique<FakeVideoSdk>();
        // The plain pointer is taken before the move, since ownership passes on with the next
        // call.
        sdk = made.get();
        eng::VideoAdNetworkSdk::SetCurrent(std::move(made));
        Ads* ads = MakeAds();
        Seconds(3);
        return ads;
    }

    // Not owned, and pointed at the newest fake by each MakeAdsWithFake call, so use it only after
    // that call in a fresh run.
    FakeVideoSdk* sdk = nullptr;
    std::vector<Outcome> heard;
};

TEST_F(AdNetUTest, StartUpStartsTheSdkListensAndLoadsThePlacements) {
    MakeAdsWithFake();
    EXPECT_EQ(sdk->startedWith, "4187325");
    EXPECT_EQ(sdk->listeners.size(), 1u);
    // The interstitial comes first, then the two rewarded placements. The banner is not among the
    // start-up loads.
    EXPECT_EQ(sdk->loads, (std::vector<std::string>{"video", "skip", "point"}));
}

TEST_F(AdNetUTest, AnUnsupportedDeviceIsLeftAloneAndEveryRequestPassesOn) {
    // Built by hand rather than with MakeAdsWithFake, because support has to be switched off
    // before start-up asks for it.
    auto made = std::make_unique<FakeVideoSdk>();
    made->supported = false;
    sdk = made.get();
    eng::VideoAdNetworkSdk::SetCurrent(std::move(made));
    Ads* ads = MakeAds();
    Seconds(3);
    EXPECT_FALSE(sdk->initialized);
    EXPECT_TRUE(sdk->listeners.empty());
    ads->ShowRewardedVideo(Record(heard), AdPlacement::Hint);
    Frames(4);
    EXPECT_EQ(heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
}

TEST_F(AdNetUTest, TheListenersReportDecidesTheRewardedResult) {
    struct Row {
        Result result;
        std::vector<Outcome> heard;
        int rewardEvents;
    };
    // Finished is served with a reward, and Skipped is served without one. Failed moves on to the
    // next entry, and as NetU is the only entry the walk ends with nothing served.
    for (Row row : {Row{Result::Finished, {Heard(true, true, Advertiser::NetU)}, 1},
                    Row{Result::Skipped, {Heard(true, false, Advertiser::NetU)}, 0},
                    Row{Result::Failed, {Heard(false, false, Advertiser::NetA)}, 0}}) {
        Restart();
        StartAnalytics();
        heard.clear();
        Ads* ads = MakeAdsWithFake();
        // Both rewarded placements are ready, so showing "point" proves that the placement was
        // chosen by the request and not by what happened to be available.
        sdk->ready = {"skip", "point"};
        EXPECT_TRUE(ads->IsRewardedVideoReady(AdPlacement::Hint));
        // Drops the loads from start-up; what is recorded from here on is the reload, which
        // follows a failed show too.
        sdk->loads.clear();
        ads->ShowRewardedVideo(Record(heard), AdPlacement::Hint);
        // The adapter is asked a frame after the request, so the show cannot be expected right
        // away.
        Frames(2);
        EXPECT_EQ(sdk->shows, (std::vector<std::string>{"point"}));
        EXPECT_EQ(CountAdEvents("show:rewarded_video:videoads:point"), 1);
        sdk->Finish("point", row.result);
        Frames(4);
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(CountAdEvents("reward_received:rewarded_video:videoads:point"), row.rewardEvents);
        EXPECT_EQ(sdk->loads, (std::vector<std::string>{"point"})) << "the placement is loaded again";
    }
}

TEST_F(AdNetUTest, ARewardedPlacementThatIsNotReadyPassesOnAtOnce) {
    Ads* ads = MakeAdsWithFake();
    ads->ShowRewardedVideo(Record(heard), AdPlacement::SkipReward);
    Frames(4);
    EXPECT_EQ(heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
    // The whole event list is compared, so a stray show event next to the failure would be
    // noticed.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"failed_show:rewarded_video:videoads:skip"}));
    EXPECT_TRUE(sdk->shows.empty());
}

TEST_F(AdNetUTest, AnInterstitialEndsWithTheVideoPlacementsReport) {
    struct Row {
        Result result;
        Outcome heard;
    };
    // Finished and Skipped give the same answer here, as an interstitial has no reward to lose.
    // Only Failed passes on.
    for (Row row : {Row{Result::Finished, Heard(true, false, Advertiser::NetU)}, Row{Result::Skipped, Heard(true, false, Advertiser::NetU)},
                    Row{Result::Failed, Heard(false, false, Advertiser::NetA)}}) {
        Restart();
        StartAnalytics();
        heard.clear();
        Ads* ads = MakeAdsWithFake();
        sdk->ready = {"video"};
        sdk->loads.clear();
        ads->ShowInterstitial(Record(heard));
        Frames(2);
        EXPECT_EQ(sdk->shows, (std::vector<std::string>{"video"}));
        // The show event is sent when the SDK is asked to show, before its result is known, so it
        // is there for the failing row as well.
        EXPECT_EQ(AdEvents(), (std::vector<std::string>{"show:interstitial:videoads:video"}));
        sdk->Finish("video", row.result);
        Frames(4);
        EXPECT_EQ(heard, (std::vector<Outcome>{row.heard}));
        EXPECT_EQ(sdk->loads, (std::vector<std::string>{"video"}));
    }
}

TEST_F(AdNetUTest, AnInterstitialThatIsNotReadyPassesOn) {
    Ads* ads = MakeAdsWithFake();
    ads->ShowInterstitial(Record(heard));
    Frames(4);
    EXPECT_EQ(heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"failed_show:interstitial:videoads:video"}));
}

TEST_F(AdNetUTest, ABannerThatIsNotReadyPassesOnAndOnlyTestModeReportsIt) {
    // The requester hears the same answer in both modes; the mode changes only whether the failure
    // event is sent.
    for (bool debug : {false, true}) {
        Restart();
        StartAnalytics();
        heard.clear();
        Ads::DEBUG = debug;
        Ads* ads = MakeAdsWithFake();
        ads->ShowBanner(Record(heard));
        Frames(4);
        EXPECT_EQ(heard, (std::vector<Outcome>{Heard(false, false, Advertiser::NetA)}));
        EXPECT_EQ(CountAdEvents("failed_show:banner:videoads:banner"), debug ? 1 : 0);
        EXPECT_TRUE(sdk->bannerShows.empty());
    }
}

TEST_F(AdNetUTest, AShownBannerWaitsForTheSdksReport) {
    struct Row {
        Result result;
        Outcome heard;
    };
    for (Row row : {Row{Result::Finished, Heard(true, false, Advertiser::NetU)}, Row{Result::Failed, Heard(false, false, Advertiser::NetA)}}) {
        Restart();
        StartAnalytics();
        heard.clear();
        auto* strip = Make("Strip")->AddComponent<CountingStrip>();
        BannerStrip::SetLive(strip);
        Ads* ads = MakeAdsWithFake();
        // Start-up does not load the banner, so readiness comes from this line alone.
        sdk->ready = {"banner"};
        ads->ShowBanner(Record(heard));
        Frames(3);
        EXPECT_EQ(sdk->bannerShows, (std::vector<std::string>{"banner"}));
        EXPECT_EQ(sdk->bannerPosition, eng::VideoAdNetworkSdk::BannerPosition::BottomCenter);
        EXPECT_EQ(strip->fixedSizes, (std::vector<int>{35}));
        // Sent at the show call, so even the row that later fails has counted a show.
        EXPECT_EQ(AdEvents(), (std::vector<std::string>{"show:banner:videoads:banner"}));
        EXPECT_TRUE(heard.empty()) << "pending until the SDK reports the banner placement";
        // The report settles the request: Finished answers as served, while Failed moves on past
        // the only entry and answers that nothing was served.
        sdk->Finish("banner", row.result);
        Frames(3);
        EXPECT_EQ(heard, (std::vector<Outcome>{row.heard}));
    }
}

TEST_F(AdNetUTest, ABannerTheSdkNeverReportsCountsAsShownAfterTheTimeout) {
    Ads* ads = MakeAdsWithFake();
    sdk->ready = {"banner"};
    ads->ShowBanner(Record(heard));
    // Stops 0.2 seconds short of the timeout; the 0.4 that follow end 0.2 beyond it, so the answer
    // is pinned between the two.
    Seconds(AdNetU::kBannerReportTimeout - 0.2f);
    EXPECT_TRUE(heard.empty());
    Seconds(0.4f);
    ASSERT_EQ(heard, (std::vector<Outcome>{Heard(true, false, Advertiser::NetU)}));
    EXPECT_TRUE(log.Contains("[ads]AdNetU: the SDK did not report the banner placement; it counts as shown"));

    ads->HideBanner();
    EXPECT_EQ(sdk->bannerHides, 1);
    ads->ShowBanner(Record(heard));
    Frames(3);
    EXPECT_EQ(sdk->bannerShows.size(), 2u) << "the next banner request is served again";
    // This time the report arrives well before the timeout, giving the second answer.
    sdk->Finish("banner", Result::Finished);
    Frames(3);
    EXPECT_EQ(heard.size(), 2u);
    // Waits past the second banner's own timeout: a timer left running would add a third answer.
    Seconds(AdNetU::kBannerReportTimeout + 1);
    EXPECT_EQ(heard.size(), 2u) << "a reported banner is not reported again by the timeout";
}

TEST_F(AdNetUTest, PlacementIdsAreNamedPlacements) {
    AdNetU net;
    net.InitSdkParams();
    struct Row {
        AdPlacement placement;
        int idx;
        const char* id;
    };
    // The unit number has no effect on these names: unit 3 of the interstitial is still "video"
    // and unit 2 of the hint is still "point".
    for (Row row : {Row{AdPlacement::Interstitial, 3, "video"}, Row{AdPlacement::Banner, 1, "banner"},
                    Row{AdPlacement::SkipReward, 0, "skip"}, Row{AdPlacement::Hint, 2, "point"}})
        EXPECT_EQ(net.GetPlacementId(row.placement, row.idx), row.id) << NameOf(row.placement);
    // Tells rewarded placements from the rest, since one listener hears the reports for every
    // placement.
    EXPECT_TRUE(net.IsRewardPlacementId("point"));
    EXPECT_FALSE(net.IsRewardPlacementId("video"));

    // With its own id gone, the hint placement tests the fallback, and the two overloads part
    // ways: the one without a unit borrows an id, the one with a unit does not.
    net.rewardIds.erase(AdPlacement::Hint);
    EXPECT_EQ(net.GetPlacementId(AdPlacement::Hint), "skip") << "shows the first rewarded placement";
    EXPECT_EQ(net.GetPlacementId(AdPlacement::Hint, 0), "") << "and reports no placement name";
    EXPECT_EQ(net.gameId, "4187325");
}

TEST_F(AdNetUTest, DestroyingTheOrchestratorRemovesTheListener) {
    Ads* ads = MakeAdsWithFake();
    ASSERT_EQ(sdk->listeners.size(), 1u);
    eng::Destroy(ads->gameObject());
    Frames(1);
    // The SDK outlives the adapter and holds a plain pointer to it, so a listener left behind
    // would dangle.
    EXPECT_TRUE(sdk->listeners.empty());
}

TEST_F(AdNetUTest, TheSdkStandInServesBannersAndRewardedVideos) {
    struct Row {
        const char* viewer;
        Outcome heard;
    };
    // No fake is installed here, so loading, showing and reporting run by themselves from the
    // script, and the viewer's action decides the reward.
    for (Row row : {Row{"watch", Heard(true, true, Advertiser::NetU)}, Row{"close", Heard(true, false, Advertiser::NetU)}}) {
        Restart();
        StartAnalytics();
        std::vector<Outcome> banner, video;
        ScriptAds({{"networks", {{"video", {{"rewarded", {{"viewer", row.viewer}}}}}}}});
        Ads* ads = MakeAds();
        ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::SkipReward); }));
        // Banner and video are asked for in the same frame and record into separate vectors, which
        // shows that two pending requests do not take each other's reports.
        ads->ShowBanner(Record(banner));
        ads->ShowRewardedVideo(Record(video), AdPlacement::SkipReward);
        ASSERT_TRUE(StepUntil([&] { return !banner.empty() && !video.empty(); }));
        EXPECT_EQ(banner, (std::vector<Outcome>{Heard(true, false, Advertiser::NetU)}));
        EXPECT_EQ(video, (std::vector<Outcome>{row.heard})) << row.viewer;
        EXPECT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::SkipReward); })) << "loaded again";
    }
}

} // namespace
} // namespace ads_test
