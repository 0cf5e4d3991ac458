/*
 * Runs the video ad SDK against simulated placements, with the fixture itself registered as the
 * listener. Each callback becomes one line of text in events, so a test can compare a whole
 * sequence of callbacks at once. Most tests go through Start(), which leaves the placements loaded
 * and the trace empty; the others call Initialize themselves to watch the start-up or its failure.
 */
#include <algorithm>
#include <memory>

#include "engine/services/AdPresenter.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/VideoAdNetworkSdk.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

// A JSON fragment without outer braces, to be spliced into a larger settings text; it maps each
// placement id to its ad kind.
const char* kPlacements = R"("placements": {"banner": "banner", "video": "interstitial", "skip": "rewarded"})";

class VideoAdNetworkTest : public ServiceWorld, public VideoAdNetworkSdk::Listener {
protected:
    VideoAdNetworkTest() {
        UseAdSim(std::string(R"({"default": {"delay": 0.2, "duration": 1, "close_after": 0.3},
            "networks": {"video": {"init_delay": 0.1, )") + kPlacements + "}}}");
    }
    // The Listener base is destroyed before ServiceWorld, whose destructor ends the engine.
    // Without this call the SDK would still hold a dead listener while it shuts down.
    ~VideoAdNetworkTest() override {
        if (engine) Sdk().RemoveListener(this);
    }
    VideoAdNetworkSdk& Sdk() { return VideoAdNetworkSdk::Current(); }
    void Start() {
        Sdk().Initialize("4187325", false);
        Sdk().AddListener(this);
        ASSERT_TRUE(StepUntil([&] { return Sdk().IsReady("video") && Sdk().IsReady("skip") && Sdk().IsReady("banner"); }));
        // Forgets the three ready events, so tests can compare the trace from their own first call
        // on.
        events.clear();
    }

    void OnReady(const std::string& id) override { Note("ready " + id); }
    void OnError(const std::string& message) override { Note("error " + message); }
    void OnStart(const std::string& id) override { Note("start " + id); }
    void OnFinish(const std::string& id, VideoAdNetworkSdk::ShowResult result) override {
        using ShowResult = VideoAdNetworkSdk::ShowResult;
        Note("finish " + id + (result == ShowResult::Finished ? " finished" : result == ShowResult::Skipped ? " skipped" : " failed"));
    }
};

TEST_F(VideoAdNetworkTest, StartingLoadsEveryPlacementOfTheGame) {
    Sdk().AddListener(this);
    Sdk().Initialize("4187325", false);
    EXPECT_FALSE(Sdk().IsInitialized());
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    // The order in which the three loads finish is not part of the check.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"ready banner", "ready skip", "ready video"}));
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_TRUE(handedOver);
}

TEST_F(VideoAdNetworkTest, AShowFinishesAsTheViewerEndsIt) {
    struct Row {
        const char* viewer;
        const char* end;
    };
    // Only an ad watched to its end counts as finished; closing it early and tapping it both end
    // as skipped.
    for (Row row : {Row{"watch", "finish skip finished"}, Row{"close", "finish skip skipped"}, Row{"tap", "finish skip skipped"}}) {
        Restart();
        UseAdSim(std::string(R"({"default": {"delay": 0.2, "duration": 1, "close_after": 0.3, "viewer": ")") + row.viewer +
                 R"("}, "networks": {"video": {"init_delay": 0.1, )" + kPlacements + "}}}");
        Start();
        Sdk().Show("skip");
        // Showing uses up the loaded ad, so the placement is not ready again until the Load below
        // has been answered.
        EXPECT_FALSE(Sdk().IsReady("skip"));
        ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
        EXPECT_EQ(events, (std::vector<std::string>{"start skip", row.end})) << row.viewer;
        events.clear();
        Sdk().Load("skip");
        EXPECT_TRUE(StepUntil([&] { return Sdk().IsReady("skip"); }));
        EXPECT_EQ(events, (std::vector<std::string>{"ready skip"}));
    }
}

TEST_F(VideoAdNetworkTest, WhatCannotBeShownFinishesAsFailedAndUnknownPlacementsAreErrors) {
    Start();
    Sdk().Show("skip");
    // The first show has used up the ad, so this one fails at once. The first ad is still running
    // after the three frames, which is why its own finish is not in the list.
    Sdk().Show("skip");
    Sdk().Load("nowhere");
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"start skip", "finish skip failed", "error Placement 'nowhere' does not exist"}));
}

TEST_F(VideoAdNetworkTest, TheBannerReportsItsShowAndStaysLoadedWhenHidden) {
    Start();
    auto& presenter = dynamic_cast<HeadlessAdPresenter&>(AdPresenter::Current());
    Sdk().SetBannerPosition(VideoAdNetworkSdk::BannerPosition::BottomCenter);
    Sdk().ShowBanner("banner");
    Frames(2);
    // A banner reports a finish as soon as it is shown, without a start event.
    EXPECT_EQ(events, (std::vector<std::string>{"finish banner finished"}));
    ASSERT_TRUE(presenter.ShownBanner());
    EXPECT_EQ(presenter.ShownBanner()->network, AdNetwork::Video);
    Sdk().HideBanner();
    EXPECT_FALSE(presenter.ShownBanner());
    EXPECT_TRUE(Sdk().IsReady("banner"));
    // No frame is stepped before the check, so the banner must come back without a new load.
    Sdk().ShowBanner("banner");
    EXPECT_TRUE(presenter.ShownBanner());
}

TEST_F(VideoAdNetworkTest, ARemovedListenerHearsNothingEvenOfEventsUnderWay) {
    Start();
    Sdk().Show("video");
    // No frame has run since Show, so its events are still on their way when the listener leaves.
    Sdk().RemoveListener(this);
    Frames(120);
    EXPECT_TRUE(events.empty());
}

TEST_F(VideoAdNetworkTest, WithoutAGameIdOrSupportTheSdkStaysDown) {
    Sdk().AddListener(this);
    Sdk().Initialize("", false);
    Frames(30);
    EXPECT_FALSE(Sdk().IsInitialized());
    EXPECT_EQ(events, (std::vector<std::string>{"error Initialization failed: the game id is empty"}));

    Restart();
    UseAdSim(R"({"networks": {"video": {"supported": false, "placements": {"video": "interstitial"}}}})");
    // Here no listener is added after the restart; the state is polled instead. Even a valid game
    // id must not bring up an unsupported SDK.
    EXPECT_FALSE(Sdk().IsSupported());
    Sdk().Initialize("4187325", false);
    Frames(60);
    EXPECT_FALSE(Sdk().IsInitialized());
    EXPECT_FALSE(Sdk().IsReady("video"));
}

} // namespace
} // namespace eng::test
