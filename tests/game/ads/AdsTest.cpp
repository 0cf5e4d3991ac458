/*
 * Drives the ad orchestrator through stepped engine time and checks when an interstitial is due,
 * whether rewarded videos are ready, how banners are shown and hidden, and that a single
 * orchestrator lives at a time. Rules that depend on remote settings go through RunWithSettings,
 * which lets the settings arrive before the component is made. Results are read from the
 * component, its static switches, the headless presenter and the analytics events.
 */
#include "game/ads/Ads.h"

#include "engine/core/Scene.h"
#include "engine/reflect/EnumTable.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "game/ads/AdsTypes.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

class AdsTest : public AdsWorld {
protected:
    // A fresh run whose analytics remote settings are `settings`, already arrived.
    Ads* RunWithSettings(const nlohmann::json& settings) {
        Restart();
        UseRemote(nlohmann::json::object(), settings);
        StartAnalytics();
        // A fatal assertion cannot be used here, since it needs a function that returns void.
        EXPECT_TRUE(StepUntil([] { return eng::AnalyticsService::Current().IsRemoteConfigsReady(); }));
        return MakeAds();
    }
    // The cast to a reference throws if another kind of presenter is current, so a wrong set-up
    // shows at once.
    eng::HeadlessAdPresenter& Presenter() { return dynamic_cast<eng::HeadlessAdPresenter&>(eng::AdPresenter::Current()); }
};

TEST_F(AdsTest, TheTimeRuleWaitsMoreThanTheIntervalAfterStartUpAndAfterEachInterstitial) {
    Ads* ads = MakeAds();
    EXPECT_FALSE(ads->CanPlayInterstitial(2)) << "below the start level";
    // With the default interval of 10 s, 9.9 s is too early and 10.5 s is enough.
    Seconds(9.9f);
    EXPECT_FALSE(ads->CanPlayInterstitial(5));
    Seconds(0.6f);
    EXPECT_TRUE(ads->CanPlayInterstitial(5));
    EXPECT_FALSE(ads->CanPlayInterstitial(2)) << "below the start level, whatever the time";

    // Restarts the wait: 9.9 s after this call is again too early, and 10.1 s is enough.
    ads->PlayedInterstitialAds(5);
    EXPECT_FALSE(ads->CanPlayInterstitial(6));
    Seconds(9.9f);
    EXPECT_FALSE(ads->CanPlayInterstitial(6));
    Seconds(0.2f);
    EXPECT_TRUE(ads->CanPlayInterstitial(6));

    // Blocks only the play with the same number, so 6 is refused while 7 passes although no more
    // time has gone by.
    ads->LastRewardVideoLevel = 6;
    EXPECT_FALSE(ads->CanPlayInterstitial(6)) << "no interstitial in the play that had a rewarded video";
    EXPECT_TRUE(ads->CanPlayInterstitial(7));
}

TEST_F(AdsTest, TheCountRuleCountsFromTheRecordedValueAndLetsTheFirstOneThrough) {
    // The value 1 for in_ruler selects the count rule. With 3 recorded and in_played 2, 4 is one
    // play further and refused, while 5 is two further and allowed.
    Ads* ads = RunWithSettings({{"in_ruler", 1}, {"in_played", 2}, {"in_startlv", 1}});
    EXPECT_TRUE(ads->CanPlayInterstitial(1)) << "no time has passed, but the count rule does not look at it";
    ads->PlayedInterstitialAds(3);
    EXPECT_FALSE(ads->CanPlayInterstitial(4));
    EXPECT_TRUE(ads->CanPlayInterstitial(5));
    ads->LastRewardVideoLevel = 5;
    EXPECT_FALSE(ads->CanPlayInterstitial(5));
}

TEST_F(AdsTest, WithAdsSwitchedOffNoInterstitialIsEverDue) {
    for (const char* ruler : {"0", "1"}) {
        // Start level and interval are zero so that neither holds an interstitial back, and both
        // rulers are tried because show_ad must win over either.
        Ads* ads = RunWithSettings({{"show_ad", 0}, {"in_ruler", ruler}, {"in_startlv", 0}, {"in_interval", 0}});
        Seconds(1);
        for (int n : {0, 3, 50}) EXPECT_FALSE(ads->CanPlayInterstitial(n)) << "in_ruler " << ruler << ", n " << n;
    }
}

TEST_F(AdsTest, RemoteIntervalAndStartLevelSteerTheTimeRule) {
    // These settings arrive as text and must work like numbers. The start level itself counts as
    // reached: 6 is refused and 7 allowed.
    Ads* ads = RunWithSettings({{"in_interval", "2"}, {"in_startlv", "7"}});
    Seconds(2.1f);
    EXPECT_FALSE(ads->CanPlayInterstitial(6));
    EXPECT_TRUE(ads->CanPlayInterstitial(7));
}

TEST_F(AdsTest, OneOrchestratorLivesForTheRunAndASecondCopyDestroysItself) {
    Ads* first = MakeAds();
    EXPECT_EQ(Ads::Instance.Get(), first);
    EXPECT_EQ(first->gameObject()->scene(), &engine->persistentScene()) << "it survives scene changes";
    log.Clear();
    // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
    eng::Ref<eng::GameObject> copy = Make("Ads copy");
    copy->AddComponent<Ads>();
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Ads::Instance.Get(), first);
    // The missing line means something only because MakeAds has already switched the ad log on.
    EXPECT_FALSE(log.Contains("[ads]SortBanner")) << "the copy built nothing";
}

TEST_F(AdsTest, TheBannerAreaAddsBothMargins) {
    // 50 of height plus margins of 10 above and below make 70; with a height of 90 it is 110.
    EXPECT_FLOAT_EQ(Ads::BannerAreaHeight(), 70);
    Ads::BannerHeight = 90;
    EXPECT_FLOAT_EQ(Ads::BannerAreaHeight(), 110);
}

TEST_F(AdsTest, ReadinessFollowsTheAdaptersPreloadedVideos) {
    struct Row {
        float fill;
        bool ready;
    };
    for (Row row : {Row{1, true}, Row{0, false}}) {
        Restart();
        StartAnalytics();
        // Scripted before the orchestrator is made, since it preloads at start-up.
        ScriptAds({{"networks", {{"first", {{"rewarded", {{"fill", row.fill}}}}}}}});
        Ads* ads = MakeAds();
        EXPECT_FALSE(ads->IsRewardedVideoReady(AdPlacement::Hint)) << "nothing has loaded yet";
        Seconds(6);
        EXPECT_EQ(ads->IsRewardedVideoReady(AdPlacement::SkipReward), row.ready);
        EXPECT_EQ(ads->IsRewardedVideoReady(AdPlacement::Hint), row.ready);
    }
}

TEST_F(AdsTest, HidingTheBannerHidesItUntilItIsAskedForAgain) {
    Ads* ads = MakeAds();
    // Record keeps a reference to this vector, so it must outlive every frame in which a callback
    // may run.
    std::vector<Outcome> heard;
    ads->ShowBanner(Record(heard));
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0], Heard(true, false, Advertiser::NetA));
    EXPECT_TRUE(Presenter().ShownBanner());

    ads->HideBanner();
    EXPECT_FALSE(Ads::CanShowBanner);
    EXPECT_FALSE(Presenter().ShownBanner());

    // Appends a second outcome, so a size of two means that the new request was answered.
    ads->ShowBanner(Record(heard));
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }));
    EXPECT_TRUE(Presenter().ShownBanner());
}

TEST_F(AdsTest, ResettingInterstitialIdsStartsFreshLoads) {
    Ads* ads = MakeAds();
    int before = DesignEvents("inter:request");
    EXPECT_EQ(before, 1) << "one interstitial unit, preloaded at start-up";
    ads->ResetInterstitialIds(0);
    // No frame is stepped in between: the new request goes out within the call.
    EXPECT_EQ(DesignEvents("inter:request"), before + 1);
}

TEST_F(AdsTest, DestroyingTheOrchestratorTearsDownTheAdaptersAds) {
    Ads* ads = MakeAds();
    std::vector<Outcome> heard;
    ads->ShowBanner(Record(heard));
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    ASSERT_TRUE(Presenter().ShownBanner());
    eng::Destroy(ads->gameObject());
    // Destruction takes effect as the frame runs, not inside Destroy.
    Frames(1);
    EXPECT_FALSE(Ads::Instance);
    EXPECT_FALSE(Presenter().ShownBanner()) << "the banner view was destroyed";
}

TEST_F(AdsTest, TheComponentAndItsEnumerationsAreRegisteredForScenes) {
    RegisterAdsTypes();
    const eng::TypeInfo* info = eng::TypeRegistry::Find("Ads");
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->create);
    EXPECT_EQ(eng::EnumTable<AdPlacement>::Parse("SkipReward"), AdPlacement::SkipReward);
    EXPECT_EQ(eng::EnumTable<Advertiser>::Parse("NetU"), Advertiser::NetU);
    EXPECT_EQ(eng::EnumTable<AdType>::Name(AdType::RewardedVideo), "RewardedVideo");

    Ads* ads = MakeAds();
    ads->ShowBanner({});
    // Calls the method by name with no arguments, the way scene data reaches it.
    ASSERT_TRUE(eng::TypeRegistry::CallMethod(*ads, "HideBanner", {}));
    EXPECT_FALSE(Ads::CanShowBanner);
}

} // namespace
} // namespace ads_test
