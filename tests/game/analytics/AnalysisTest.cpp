#include "engine/services/ServiceHost.h"
#include "engine/services/SocialSdkStandIn.h"
#include "game/analytics/Analysis.h"
#include "game/analytics/SocialWrapper.h"
#include "tests/game/analytics/AnalyticsWorld.h"

namespace {

using analytics_test::AnalyticsWorld;

class AnalysisTest : public AnalyticsWorld {
protected:
    // The social SDK stand-in with the given app id ("" for none: it then fails to start).
    eng::SocialSdkStandIn& UseSocialSdk(const std::string& appId) {
        nlohmann::json s = nlohmann::json::object();
        if (!appId.empty()) s["app_id"] = appId;
        auto sdk = std::make_unique<eng::SocialSdkStandIn>(eng::ServiceHost::Current(), s);
        // Taken before the move: SetCurrent receives the ownership while the object stays where it
        // is, so the reference holds as long as this SDK remains the current one.
        eng::SocialSdkStandIn& raw = *sdk;
        eng::SocialSdk::SetCurrent(std::move(sdk));
        return raw;
    }
    Analysis* StartAnalysis(const char* name = "Analysis") { return Make(name)->AddComponent<Analysis>(); }
    // The extra 0.1 s carries the clock past the end of the start-up time.
    void WaitForSdk() { Seconds(static_cast<float>(eng::SocialSdkStandIn::kStartSeconds) + 0.1f); }
};

TEST_F(AnalysisTest, StartingMarksTheAnalysisServicesReady) {
    UseSocialSdk("1234");
    EXPECT_FALSE(GGame::Game::IsAnalysisInited);
    Analysis* analysis = StartAnalysis();
    EXPECT_EQ(Analysis::Instance.Get(), analysis);
    ASSERT_EQ(analysis->list.size(), 1u);
    EXPECT_NE(dynamic_cast<SocialWrapper*>(analysis->list[0].get()), nullptr);
    EXPECT_TRUE(GGame::Game::IsAnalysisInited);
    // Nothing sets the ads flag, so the game never counts every module as started.
    EXPECT_FALSE(GGame::Game::IsAllModuleInited());
}

TEST_F(AnalysisTest, TheSocialSdkStartsAndHearsOfTheActivation) {
    eng::SocialSdkStandIn& sdk = UseSocialSdk("1234");
    eng::LogCapture log;
    StartAnalysis();
    EXPECT_EQ(sdk.Activations(), 0);
    WaitForSdk();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.Activations(), 1);
    EXPECT_TRUE(log.Contains("1234"));
}

TEST_F(AnalysisTest, AFailedSocialStartIsOnlyLogged) {
    eng::SocialSdkStandIn& sdk = UseSocialSdk("");
    eng::LogCapture log;
    StartAnalysis();
    WaitForSdk();
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(sdk.Activations(), 0);
    EXPECT_TRUE(log.Contains("Social SDK failed to initialise"));
    // The flag is set although the SDK failed, so it says that the start was made, not that it
    // succeeded.
    EXPECT_TRUE(GGame::Game::IsAnalysisInited);
}

TEST_F(AnalysisTest, AnSdkThatAlreadyRunsIsOnlyToldOfTheActivation) {
    eng::SocialSdkStandIn& sdk = UseSocialSdk("1234");
    SocialWrapper first;
    first.Init();
    WaitForSdk();
    ASSERT_EQ(sdk.Activations(), 1);
    SocialWrapper again;
    again.Init();
    EXPECT_EQ(sdk.Activations(), 2) << "told at once, without waiting for another start";
    WaitForSdk();
    EXPECT_EQ(sdk.Activations(), 2);
}

TEST_F(AnalysisTest, ASecondAnalysisDestroysItselfWithoutStartingAnythingAgain) {
    eng::SocialSdkStandIn& sdk = UseSocialSdk("1234");
    Analysis* first = StartAnalysis();
    eng::Ref<Analysis> second(StartAnalysis("Copy"));
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Analysis::Instance.Get(), first);
    EXPECT_EQ(first->list.size(), 1u);
    WaitForSdk();
    // Another wrapper's Init would have added its own activation, so a count of 1 shows that the
    // copy started nothing.
    EXPECT_EQ(sdk.Activations(), 1);
}

} // namespace
