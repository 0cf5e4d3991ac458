/*
 * Takes rewarded videos, banners and interstitials of the audience network through loading,
 * showing and closing against the simulated ad settings. The ads report through callbacks that add
 * to the fixture's event list, and the tests compare that list with the expected order. Loading
 * finishes some frames after LoadAd, so the tests step until an ad is valid or an event has
 * arrived before they go on.
 */
#include <memory>

#include "engine/core/Engine.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/AudienceAdNetworkSdk.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

class AudienceAdNetworkTest : public ServiceWorld {
protected:
    AudienceAdNetworkSdk& Sdk() { return AudienceAdNetworkSdk::Current(); }

    // Every callback is hooked up, so an event that should not occur shows up in the list and
    // fails the comparison.
    std::shared_ptr<AudienceAdNetworkSdk::RewardedVideoAd> Rewarded() {
        auto ad = Sdk().CreateRewardedVideoAd("803512946273841_1");
        ad->OnLoaded = Noting("loaded");
        ad->OnFailed = [this](const std::string& e) { Note("failed:" + e); };
        ad->OnImpression = Noting("impression");
        ad->OnClicked = Noting("clicked");
        ad->OnCompleted = Noting("completed");
        ad->OnRewardConfirmed = Noting("reward confirmed");
        ad->OnClosed = Noting("closed");
        return ad;
    }
};

TEST_F(AudienceAdNetworkTest, ARewardedVideoCompletesAndConfirmsOnlyWhenWatchedToTheEnd) {
    struct Row {
        const char* viewer;
        std::vector<std::string> events;
    };
    std::vector<Row> rows = {
        {"watch", {"loaded", "impression", "completed", "reward confirmed", "closed"}},
        {"close", {"loaded", "impression", "closed"}},
        {"tap", {"loaded", "impression", "clicked", "closed"}},
    };
    for (auto& row : rows) {
        Restart();
        events.clear();
        // The settings must be in place before the ad loads. A full watch takes 1 second and
        // closing is set to 0.4, so "close" and "tap" end without completion or reward.
        UseAdSim(std::string(R"({"networks": {"audience": {"delay": 0.1, "duration": 1, "close_after": 0.4, "viewer": ")") +
                 row.viewer + "\"}}}");
        auto ad = Rewarded();
        ad->LoadAd();
        // LoadAd only starts the load; the ad is never ready within the call.
        EXPECT_FALSE(ad->IsValid());
        ASSERT_TRUE(StepUntil([&] { return ad->IsValid(); }));
        EXPECT_TRUE(ad->Show());
        // Showing uses the ad up, so it has to be loaded again before the next show.
        EXPECT_FALSE(ad->IsValid());
        ASSERT_TRUE(StepUntil([&] { return LastIs("closed"); }));
        EXPECT_EQ(events, row.events) << row.viewer;
        EXPECT_TRUE(handedOver);
        ad->LoadAd();
        EXPECT_TRUE(StepUntil([&] { return ad->IsValid(); })) << "a closed ad loads again in place";
    }
}

TEST_F(AudienceAdNetworkTest, AnAdWhoseRegisteredObjectIsGoneRaisesNothing) {
    auto ad = Rewarded();
    GameObject* owner = Make("Ads");
    ad->Register(owner);
    ad->LoadAd();
    // The owner goes while the load is still under way, so the later "loaded" event has no living
    // object to go with.
    Destroy(owner);
    Frames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ad->IsValid()) << "the SDK still loaded it; only the events stopped";
}

TEST_F(AudienceAdNetworkTest, ABannerShowsOnlyOnceLoadedAndLogsOneImpressionPerAd) {
    auto view = Sdk().CreateAdView("803512946273841_2", AudienceAdNetworkSdk::AdSize::Banner50);
    view->OnLoaded = Noting("loaded");
    view->OnImpression = Noting("impression");
    // Casting to a reference throws if another kind of presenter is in use, so the test cannot
    // carry on with the wrong one.
    auto& presenter = dynamic_cast<HeadlessAdPresenter&>(AdPresenter::Current());
    // Refused before loading, and it must leave no impression behind.
    EXPECT_FALSE(view->Show(AudienceAdNetworkSdk::AdPosition::Bottom));
    view->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_TRUE(view->Show(AudienceAdNetworkSdk::AdPosition::Bottom));
    // A repeated show succeeds but adds no second impression for the same ad.
    EXPECT_TRUE(view->Show(AudienceAdNetworkSdk::AdPosition::Bottom));
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression"}));
    ASSERT_TRUE(presenter.ShownBanner());
    EXPECT_EQ(presenter.ShownBanner()->network, AdNetwork::Audience);
    // Disposing of the view also takes its banner off the presenter.
    view->Dispose();
    EXPECT_FALSE(presenter.ShownBanner());
}

TEST_F(AudienceAdNetworkTest, AFailedLoadCarriesTheConfiguredError) {
    // A fill of 0 makes the load fail, and the "failure" text is what OnFailed receives.
    UseAdSim(R"({"networks": {"audience": {"interstitial": {"fill": 0, "failure": "No fill"}}}})");
    auto ad = Sdk().CreateInterstitialAd("803512946273841_3");
    ad->OnFailed = [this](const std::string& e) { Note(e); };
    ad->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"No fill"}));
    EXPECT_FALSE(ad->Show());
}

} // namespace
} // namespace eng::test
