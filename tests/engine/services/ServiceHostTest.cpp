#include <memory>

#include "engine/services/AdPresenter.h"
#include "engine/services/AudienceAdNetworkSdk.h"
#include "engine/services/FirstAdNetworkSdk.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServiceHost.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/VideoAdNetworkSdk.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

using ServiceHostTest = ServiceWorld;

TEST_F(ServiceHostTest, WorkLeftOverWhenAnEngineDiesIsDroppedNotCarriedIntoTheNext) {
    // Both callbacks hold a copy of this pointer, so a use count back at 1 after the restart
    // proves that they were destroyed, not merely skipped.
    auto held = std::make_shared<int>(0);
    bool ran = false;
    MainThreadQueue::Current().Post([&ran, held] { ran = true; });
    ServiceHost::Current().worker().Schedule(0.1, [held] {});
    Restart();
    EXPECT_EQ(held.use_count(), 1);
    Frames(10);
    EXPECT_FALSE(ran);
}

// Every service with work under way (loads, a show, a fetch, remote settings, a start-up) when
// the engine goes: nothing is delivered, nothing leaks or crashes, and the ad objects the game
// still holds stay harmless.
TEST_F(ServiceHostTest, AnEngineDiesCleanlyWithWorkPendingInEveryService) {
    UseAdSim(R"({"default": {"delay": 0.2, "duration": 1}})");
    auto banner = FirstAdNetworkSdk::Current().CreateBannerView("b", {320, 50}, FirstAdNetworkSdk::AdPosition::Bottom);
    auto inter = FirstAdNetworkSdk::Current().CreateInterstitialAd("i");
    auto rewarded = AudienceAdNetworkSdk::Current().CreateRewardedVideoAd("r");
    banner->OnAdLoaded = Noting("banner");
    inter->OnAdClosed = Noting("inter closed");
    rewarded->OnLoaded = Noting("rewarded");
    banner->LoadAd();
    inter->LoadAd();
    // Only the interstitial is waited for, so it can be on screen when the engine goes while the
    // work requested below is still pending.
    ASSERT_TRUE(StepUntil([&] { return inter->IsLoaded(); }));
    inter->Show();
    rewarded->LoadAd();
    VideoAdNetworkSdk::Current().Initialize("1", false);
    RemoteConfigService::Current().Fetch(0, [this](auto) { Note("fetched"); });
    AnalyticsService::Current().Initialize();
    SocialSdk::Current().Init([this] { Note("social"); }, nullptr);
    // Drops the notes made while stepping, so the check after the reset sees late deliveries only.
    events.clear();
    engine.reset();
    EXPECT_TRUE(events.empty());
    banner->LoadAd();
    banner->Hide();
    inter->LoadAd();
    rewarded->Show();
    EXPECT_TRUE(events.empty());
}

// Engines die at every stage of an ad's life (loading, answered, on screen, closing); no handler
// of a dead engine's ad ever runs, and each new engine starts with an empty screen.
TEST_F(ServiceHostTest, ManyEnginesComeAndGoMidFlight) {
    UseAdSim(R"({"default": {"delay": 0.05, "duration": 0.05}})");
    bool engineGone = false;
    int lateEvents = 0;
    std::shared_ptr<FirstAdNetworkSdk::RewardedAd> ad;
    for (int round = 0; round < 40; ++round) {
        engineGone = true;
        Restart();
        engineGone = false;
        EXPECT_EQ(dynamic_cast<HeadlessAdPresenter&>(AdPresenter::Current()).FullScreenCount(), 0);
        // The assignment releases the ad of the round before, which has by then outlived its
        // engine.
        ad = FirstAdNetworkSdk::Current().CreateRewardedAd("r");
        auto note = [&] { lateEvents += engineGone; };
        ad->OnAdLoaded = [&, note] {
            note();
            ad->Show();
        };
        ad->OnAdOpening = note;
        ad->OnAdClosed = note;
        ad->LoadAd();
        // Gives 0 to 8 frames, so rounds stop at different stages: round 8 runs eight frames,
        // round 9 none.
        Frames(round % 9);
    }
    engineGone = true;
    engine.reset();
    ad.reset();
    EXPECT_EQ(lateEvents, 0);
}

class FakeSocialSdk : public SocialSdk {
public:
    bool IsInitialized() const override { return true; }
    void Init(std::function<void()>, std::function<void(bool)>) override {}
    void ActivateApp() override {}
    std::string AppId() const override { return "fake"; }
};

TEST_F(ServiceHostTest, AServiceCanBeReplacedAndTheStandInComesBackWithNull) {
    SocialSdk::SetCurrent(std::make_unique<FakeSocialSdk>());
    EXPECT_EQ(SocialSdk::Current().AppId(), "fake");
    SocialSdk::SetCurrent(nullptr);
    // The pointer form of dynamic_cast answers null for another type, so null here means that the
    // fake is gone.
    EXPECT_EQ(dynamic_cast<FakeSocialSdk*>(&SocialSdk::Current()), nullptr);
    SocialSdk::SetCurrent(std::make_unique<FakeSocialSdk>());
    Restart();
    EXPECT_EQ(dynamic_cast<FakeSocialSdk*>(&SocialSdk::Current()), nullptr);
}

} // namespace
} // namespace eng::test
