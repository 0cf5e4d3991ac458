/*
 * Drives the simulated first ad network through loading, showing, refreshing and start-up, and
 * compares the events it raises, in order, with what the simulation settings call for. The helpers
 * create ads whose handlers add short texts to the fixture's events list; a test sets the
 * simulation, loads, and steps frames until the answer is there. Time moves in frames of 1/60
 * second, so the timing checks leave a frame or more of slack. What is on screen is read from the
 * headless presenter, since events alone do not show it.
 */
#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/FirstAdNetworkSdk.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

class FirstAdNetworkTest : public ServiceWorld {
protected:
    FirstAdNetworkSdk& Sdk() { return FirstAdNetworkSdk::Current(); }
    // The cast is to a reference, so a presenter of another type throws std::bad_cast here instead
    // of giving a null to trip over later.
    HeadlessAdPresenter& Presenter() { return dynamic_cast<HeadlessAdPresenter&>(AdPresenter::Current()); }

    // The handlers are in place before the caller can load, so no event is missed. The caller has
    // to keep the returned pointer while it waits, because an ad that is dropped stops reporting.
    std::shared_ptr<FirstAdNetworkSdk::InterstitialAd> Interstitial(const std::string& unit = "unit-i") {
        auto ad = Sdk().CreateInterstitialAd(unit);
        ad->OnAdLoaded = Noting("loaded");
        ad->OnAdFailedToLoad = [this](const std::string& m) { Note("failed:" + m); };
        ad->OnAdOpening = Noting("opening");
        ad->OnAdLeavingApplication = Noting("leaving");
        ad->OnAdClosed = Noting("closed");
        return ad;
    }
    std::shared_ptr<FirstAdNetworkSdk::RewardedAd> Rewarded(const std::string& unit = "unit-r") {
        auto ad = Sdk().CreateRewardedAd(unit);
        ad->OnAdLoaded = Noting("loaded");
        ad->OnAdFailedToLoad = [this](const std::string& m) { Note("failed:" + m); };
        ad->OnAdOpening = Noting("opening");
        ad->OnAdFailedToShow = [this](const std::string& m) { Note("failed to show:" + m); };
        // The amount is cut to a whole number to keep the text plain: 5 coins become
        // "reward:coins:5".
        ad->OnUserEarnedReward = [this](const FirstAdNetworkSdk::Reward& r) { Note("reward:" + r.type + ":" + std::to_string(static_cast<int>(r.amount))); };
        ad->OnAdClosed = Noting("closed");
        return ad;
    }
    std::shared_ptr<FirstAdNetworkSdk::BannerView> Banner(const std::string& unit = "unit-b") {
        auto view = Sdk().CreateBannerView(unit, Sdk().AdaptiveBannerSizeAtFullWidth(), FirstAdNetworkSdk::AdPosition::Bottom);
        view->OnAdLoaded = Noting("loaded");
        view->OnAdFailedToLoad = [this](const std::string& m) { Note("failed:" + m); };
        view->OnAdOpening = Noting("opening");
        view->OnAdClosed = Noting("closed");
        return view;
    }
};

TEST_F(FirstAdNetworkTest, EachKindFillsOrFailsWithItsMessageAfterItsDelay) {
    UseAdSim(R"({"networks": {"first": {
        "banner": {"fill": 1, "delay": 0.2},
        "interstitial": {"fill": 0, "delay": 0.4, "failure": "No fill."},
        "rewarded": {"fill": 1, "delay": 1.0}}}})");
    struct Row {
        std::function<void()> load;
        double delay;
        std::string answer;
    };
    auto banner = Banner();
    auto inter = Interstitial();
    auto rewarded = Rewarded();
    std::vector<Row> rows = {{[&] { banner->LoadAd(); }, 0.2, "loaded"},
                             {[&] { inter->LoadAd(); }, 0.4, "failed:No fill."},
                             {[&] { rewarded->LoadAd(); }, 1.0, "loaded"}};
    // The rows run one at a time with a cleared list, because a loaded banner and a loaded
    // rewarded ad both note the same word and could not be told apart in a mixed list.
    for (auto& row : rows) {
        events.clear();
        double start = Now();
        row.load();
        ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
        EXPECT_EQ(events, (std::vector<std::string>{row.answer}));
        // The tiny margin below absorbs rounding in the summed frame times. Above, an answer may
        // come up to one and a half frames late: for a delay of 0.2 that is less than 0.225.
        EXPECT_GE(Now() - start, row.delay - 1e-6);
        EXPECT_LT(Now() - start, row.delay + 1.5 / 60);
    }
    EXPECT_FALSE(inter->IsLoaded());
    EXPECT_TRUE(rewarded->IsLoaded());
    EXPECT_TRUE(handedOver);
}

TEST_F(FirstAdNetworkTest, EventsReachTheGameOnlyOnTheMainThreadThroughTheQueue) {
    UseAdSim(R"({"default": {"delay": 0.1, "duration": 0.2}})");
    auto ad = Rewarded();
    ad->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return ad->IsLoaded(); }));
    ad->Show();
    // Show has already been called, yet the list still holds just the load: the opening waits for
    // a later frame even though the caller is on the main thread.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    // Four events are the load, the opening, the reward and the close, so this also waits for the
    // ad to be watched through.
    ASSERT_TRUE(StepUntil([&] { return events.size() == 4; }));
    EXPECT_TRUE(handedOver);
}

TEST_F(FirstAdNetworkTest, ARewardedAdRewardsOnlyWhenWatchedToTheEnd) {
    struct Row {
        const char* viewer;
        std::vector<std::string> events;
    };
    // Watching lasts the full 2 seconds and earns the reward. The other two viewers end the ad
    // after 0.5 seconds and get a close with no reward. A tap looks the same as a close here
    // because the rewarded helper has no handler for leaving the app.
    std::vector<Row> rows = {
        {"watch", {"loaded", "opening", "reward:coins:5", "closed"}},
        {"close", {"loaded", "opening", "closed"}},
        {"tap", {"loaded", "opening", "closed"}},
    };
    for (auto& row : rows) {
        // A fresh world for each row keeps the previous row's ad and settings from leaking into
        // this one.
        Restart();
        events.clear();
        // The viewer's word is spliced between the two literals. The second one closes its quote
        // and the four open objects.
        UseAdSim(std::string(R"({"networks": {"first": {"rewarded": {"delay": 0.1, "duration": 2, "close_after": 0.5,
            "reward_type": "coins", "reward_amount": 5, "viewer": ")") + row.viewer + "\"}}}}");
        auto ad = Rewarded();
        ad->LoadAd();
        ASSERT_TRUE(StepUntil([&] { return ad->IsLoaded(); }));
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded()) << "an ad on screen is used up";
        ASSERT_TRUE(StepUntil([&] { return LastIs("closed"); }));
        EXPECT_EQ(events, row.events) << row.viewer;
    }
}

TEST_F(FirstAdNetworkTest, TheViewerClosesAfterTheCountdownInRealTimeEvenWithTimeStopped) {
    UseAdSim(R"({"default": {"delay": 0.1, "duration": 2}})");
    auto ad = Interstitial();
    ad->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return ad->IsLoaded(); }));
    // Game time stops only after the load is in. The countdown has to run on regardless, or an ad
    // shown over a paused game would never close.
    Time::SetTimeScale(0);
    double shown = Now();
    ad->Show();
    Frames(1);
    EXPECT_EQ(Presenter().FullScreenCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return LastIs("closed"); }));
    EXPECT_GE(Now() - shown, 2.0);
    // Six frames of slack above the 2 second duration cover the opening and the close each taking
    // frames of their own.
    EXPECT_LT(Now() - shown, 2.1);
    EXPECT_EQ(Presenter().FullScreenCount(), 0);
}

TEST_F(FirstAdNetworkTest, ATapOnAnInterstitialLeavesTheAppBeforeItCloses) {
    UseAdSim(R"({"default": {"delay": 0.1, "viewer": "tap", "close_after": 0.3}})");
    auto ad = Interstitial();
    ad->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return ad->IsLoaded(); }));
    ad->Show();
    ASSERT_TRUE(StepUntil([&] { return LastIs("closed"); }));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
}

TEST_F(FirstAdNetworkTest, ShowingWhatHasNotLoadedShowsNothing) {
    auto inter = Interstitial();
    auto rewarded = Rewarded();
    inter->Show();
    rewarded->Show();
    Frames(5);
    // One event for two calls: the rewarded ad reports that it could not be shown, while the
    // interstitial has no such handler set and its Show passes silently.
    EXPECT_EQ(events, (std::vector<std::string>{"failed to show:The ad is not ready to be shown"}));
    EXPECT_EQ(Presenter().FullScreenCount(), 0);
}

TEST_F(FirstAdNetworkTest, AnEmptyUnitIdFailsEvenAtFullFill) {
    auto ad = Interstitial("");
    ad->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"failed:Invalid request: the ad unit id is empty"}));
}

TEST_F(FirstAdNetworkTest, ADestroyedOrDroppedAdHearsNothingMore) {
    auto destroyed = Interstitial();
    destroyed->LoadAd();
    destroyed->Destroy();
    {
        // The block holds the last test-side pointer to this ad, so it goes away while its load is
        // still under way. The handlers hold the fixture, not the ad, and so do not keep it alive.
        auto dropped = Interstitial();
        dropped->LoadAd();
    }
    // Sixty frames are one second, time for a late answer to arrive if either ad were still
    // listening.
    Frames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(destroyed->IsLoaded());
}

TEST_F(FirstAdNetworkTest, ABannerIsOnScreenWhileLoadedAndNotHidden) {
    DeviceInfo::Set("desktop", 720, 1280);
    auto view = Banner();
    // A width of 720 pixels at scale 2 is 360 units, and 56 units high times 2 gives 112 pixels.
    // The screen size must be set before the banner is made, as its size is worked out at
    // creation.
    EXPECT_EQ(view->GetHeightInPixels(), 112) << "56 units at the 2x scale of a 720 px wide screen";
    view->LoadAd();
    Frames(1);
    // One frame in, the load has not answered, so nothing is on screen even though the view exists
    // and is not hidden.
    EXPECT_FALSE(Presenter().ShownBanner());
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    ASSERT_TRUE(Presenter().ShownBanner());
    EXPECT_EQ(Presenter().ShownBanner()->heightPx, 112);
    EXPECT_EQ(Presenter().ShownBanner()->network, AdNetwork::First);
    // Hiding, showing and destroying take effect at once: no frame is stepped between these calls
    // and their checks.
    view->Hide();
    EXPECT_FALSE(Presenter().ShownBanner());
    view->Show();
    EXPECT_TRUE(Presenter().ShownBanner());
    view->Destroy();
    EXPECT_FALSE(Presenter().ShownBanner());
}

TEST_F(FirstAdNetworkTest, ABannerRefreshesByItselfAndAFailedRefreshKeepsItsAd) {
    UseAdSim(R"({"networks": {"first": {"banner": {"delay": 0.1, "refresh": 1, "fill": 1}}}})");
    auto view = Banner();
    view->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 1; }));
    double first = Now();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    // The refresh waits 1 second after the first ad and then takes the 0.1 second load delay, 1.1
    // in all. Two and a half frames of slack, about 0.04 seconds, cover the steps in between.
    EXPECT_NEAR(Now() - first, 1.1, 2.5 / 60);
    // The settings change under a live banner. The next refresh picks them up and fails, and the
    // ad already on screen has to stay.
    UseAdSim(R"({"networks": {"first": {"banner": {"delay": 0.1, "refresh": 1, "fill": 0, "failure": "gone"}}}})");
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "loaded", "failed:gone"}));
    EXPECT_TRUE(Presenter().ShownBanner());
}

TEST_F(FirstAdNetworkTest, ATapOnTheBannerOpensAndClosesIt) {
    UseAdSim(R"({"default": {"delay": 0.1, "viewer": "tap", "close_after": 0.5}})");
    auto view = Banner();
    view->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(FirstAdNetworkTest, StartUpReportsEachMediationAdapter) {
    UseAdSim(R"({"networks": {"first": {"init_delay": 0.3, "adapters": [
        {"class": "AdapterOne"}, {"class": "AdapterTwo", "ready": false}]}}})");
    std::vector<FirstAdNetworkSdk::AdapterStatus> reported;
    Sdk().Initialize([&](const FirstAdNetworkSdk::InitializationStatus& s) { reported = s.adapters; });
    Frames(1);
    // One frame is about 0.017 seconds, well short of the 0.3 second start-up.
    EXPECT_FALSE(Sdk().IsInitialized());
    ASSERT_TRUE(StepUntil([&] { return Sdk().IsInitialized(); }));
    // No frame is stepped after IsInitialized turns true, so the callback must have filled the
    // list by then.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].className, "AdapterOne");
    EXPECT_EQ(reported[0].state, FirstAdNetworkSdk::AdapterState::Ready);
    EXPECT_EQ(reported[1].state, FirstAdNetworkSdk::AdapterState::NotReady);

    auto ad = Interstitial();
    ad->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return ad->IsLoaded(); }));
    // The second adapter is not ready, so the ad has to come through the first.
    EXPECT_EQ(ad->MediationAdapterClassName(), "AdapterOne");
}

// The same seed gives the same fills, so a seeded headless run sees the same ads each time.
TEST_F(FirstAdNetworkTest, FillsFollowTheSeed) {
    // Returns 24 answers as a string of ones and zeros. Restarting before the seed is set makes
    // each run begin its draws from the start, which is what lets two runs be compared.
    auto run = [&](int seed) {
        Restart();
        UseAdSim(R"({"seed": )" + std::to_string(seed) + R"(, "default": {"fill": 0.5, "delay": 0.1}})");
        std::string fills;
        for (int i = 0; i < 24; ++i) {
            auto ad = Sdk().CreateInterstitialAd("u");
            bool answered = false;
            ad->OnAdLoaded = [&] { fills += '1', answered = true; };
            ad->OnAdFailedToLoad = [&](const std::string&) { fills += '0', answered = true; };
            ad->LoadAd();
            // Waiting here keeps the loads in order, one draw after another. It also matters for
            // lifetime: the handlers refer to the flag and the ad of this turn of the loop, and
            // both end with it.
            StepUntil([&] { return answered; });
        }
        return fills;
    };
    std::string a = run(7);
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
    // With 24 draws at even odds, two unrelated sequences agree about once in 16.8 million, so
    // equal strings would mean the seed is ignored.
    EXPECT_NE(a, run(8));
}

} // namespace
} // namespace eng::test
