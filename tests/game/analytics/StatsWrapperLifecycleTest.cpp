/*
 * Takes a StatsWrapper through start, duplicate start, scene change, pause and destruction, and
 * checks what reaches the analytics service behind it. Most tests read `recorded`, the record
 * shared with a recording service. The wrapper keeps its instance, started flag and current video
 * placement in static members, so the tests check those as well as the object. The service and any
 * stored group have to be in place before StartWrapper, which initialises the one and reads the
 * other.
 */
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Variant.h"
#include "engine/services/AnalyticsStandIn.h"
#include "engine/services/ServiceHost.h"
#include "game/analytics/Analysis.h"
#include "game/analytics/AnalyticsTypes.h"
#include "game/analytics/MobileNotifications.h"
#include "tests/game/analytics/AnalyticsWorld.h"

namespace {

using analytics_test::AnalyticsWorld;
using StatsWrapperLifecycleTest = AnalyticsWorld;

TEST_F(StatsWrapperLifecycleTest, StartingInitialisesTheServiceAndReportsTheGroup) {
    // Inited is static, so this also shows that no earlier wrapper has left the flag set.
    EXPECT_FALSE(StatsWrapper::Inited);
    StatsWrapper* wrapper = StartWrapper();
    EXPECT_EQ(StatsWrapper::Instance.Get(), wrapper);
    EXPECT_TRUE(StatsWrapper::Inited);
    EXPECT_EQ(recorded->initializeCalls, 1);
    EXPECT_EQ(recorded->listeners.size(), 1u);
    EXPECT_TRUE(settings->HasKey("ABTest"));
    // Asserted rather than expected, because the next line indexes the vector and must not run on
    // an empty one.
    ASSERT_EQ(recorded->dimensions.size(), 1u);
    // No group was stored beforehand, so either may be drawn; the expected dimension is taken from
    // the group the wrapper itself reports.
    EXPECT_EQ(recorded->dimensions[0], wrapper->ABTest.A() ? "level-a" : "level-b");
}

TEST_F(StatsWrapperLifecycleTest, TheDimensionFollowsTheStoredGroup) {
    struct Case {
        int stored;
        const char* dimension;
    };
    // Any stored number but 0 counts as group B: 5 gives "level-b" like 1, yet stays 5 in the
    // settings.
    for (const Case c : {Case{0, "level-a"}, Case{1, "level-b"}, Case{5, "level-b"}}) {
        Restart();
        // A new record for each pass, so the exact comparison of `dimensions` sees only what this
        // wrapper reported.
        recorded = std::make_shared<analytics_test::Recorded>();
        eng::AnalyticsService::SetCurrent(std::make_unique<analytics_test::RecordingAnalytics>(recorded));
        settings->SetInt("ABTest", c.stored);
        StatsWrapper* wrapper = StartWrapper();
        EXPECT_EQ(wrapper->ABTest.B(), c.stored != 0) << c.stored;
        EXPECT_EQ(recorded->dimensions, std::vector<std::string>{c.dimension}) << c.stored;
        EXPECT_EQ(settings->GetInt("ABTest", -1), c.stored) << "a stored group is never redrawn";
    }
}

TEST_F(StatsWrapperLifecycleTest, ASecondWrapperDestroysItselfAndLeavesTheFirstInCharge) {
    StatsWrapper* first = StartWrapper();
    // Held through a Ref, which tests false once the object is destroyed; a raw pointer would be
    // left dangling.
    eng::Ref<StatsWrapper> second(StartWrapper("Copy"));
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(StatsWrapper::Instance.Get(), first);
    EXPECT_TRUE(StatsWrapper::Inited);
    EXPECT_EQ(recorded->initializeCalls, 1);
    EXPECT_EQ(recorded->listeners.size(), 1u);
    EXPECT_EQ(recorded->dimensions.size(), 1u);
}

TEST_F(StatsWrapperLifecycleTest, TheWrapperSurvivesASceneChange) {
    // Both callbacks simply answer true, so the load of "Other" succeeds without any scene data.
    engine->SetSceneLoader([](const std::string&) { return true; }, [](const std::string&, eng::Scene&) { return true; });
    eng::Ref<StatsWrapper> wrapper(StartWrapper());
    ASSERT_TRUE(engine->LoadSceneNow("Other"));
    Frames(1);
    EXPECT_TRUE(wrapper);
    EXPECT_EQ(StatsWrapper::Instance.Get(), wrapper.Get());
}

TEST_F(StatsWrapperLifecycleTest, DestroyingTheWrapperStopsListeningAndClearsTheStartedFlag) {
    StatsWrapper* wrapper = StartWrapper();
    eng::Destroy(wrapper->gameObject());
    Frames(1);
    EXPECT_FALSE(StatsWrapper::Instance);
    EXPECT_FALSE(StatsWrapper::Inited);
    EXPECT_TRUE(recorded->listeners.empty());
}

TEST_F(StatsWrapperLifecycleTest, TheRewardTimerIsPausedWhileTheAppIsAway) {
    StatsWrapper* wrapper = StartWrapper();
    // No rewarded video on screen: going away touches no timer.
    wrapper->OnApplicationPause(true);
    wrapper->OnApplicationPause(false);
    EXPECT_TRUE(recorded->timerCalls.empty());

    // The recording service is told its answer, so the 15000 from StopRewardTimer shows that the
    // value is handed through, not measured.
    recorded->stopAnswer = 15000;
    StatsWrapper::StartRewardTimer("unit-7");
    EXPECT_EQ(StatsWrapper::currentRewardedVideoPlacement, "unit-7");
    wrapper->OnApplicationPause(true);
    wrapper->OnApplicationPause(false);
    EXPECT_EQ(StatsWrapper::StopRewardTimer("unit-7"), 15000);
    EXPECT_TRUE(StatsWrapper::currentRewardedVideoPlacement.empty());
    // Stopping has cleared the placement, so this pause must not add a fifth entry to the list.
    wrapper->OnApplicationPause(true);
    EXPECT_EQ(recorded->timerCalls, (std::vector<std::string>{"start:unit-7", "pause:unit-7", "resume:unit-7", "stop:unit-7"}));
}

// The stand-in service counts real time on the engine's clock, so the watched time leaves out the
// time spent in the background.
TEST_F(StatsWrapperLifecycleTest, TheWatchedTimeLeavesOutTheTimeAway) {
    // Replaces the recording service, which returns scripted answers, with one that measures.
    eng::AnalyticsService::SetCurrent(
        std::make_unique<eng::AnalyticsStandIn>(eng::ServiceHost::Current(), nlohmann::json::object()));
    StatsWrapper* wrapper = StartWrapper();
    Frames(1);
    StatsWrapper::StartRewardTimer("unit");
    Seconds(2.0f);
    wrapper->OnApplicationPause(true);
    Seconds(5.0f);
    wrapper->OnApplicationPause(false);
    Seconds(1.0f);
    // 2 s before the pause and 1 s after it make 3000 ms; counting the 5 s away would give 8000.
    EXPECT_NEAR(static_cast<double>(StatsWrapper::StopRewardTimer("unit")), 3000.0, 50.0);
}

TEST_F(StatsWrapperLifecycleTest, TheAppCanReachThePauseHandlerByName) {
    RegisterAnalyticsTypes();
    StatsWrapper* wrapper = StartWrapper();
    StatsWrapper::StartRewardTimer("unit");
    eng::Variant paused = true;
    EXPECT_TRUE(eng::TypeRegistry::CallMethod(*wrapper, "OnApplicationPause", std::span<const eng::Variant>(&paused, 1)));
    // The entry is a pause and not a resume, so the argument arrived as true.
    EXPECT_EQ(recorded->timerCalls.back(), "pause:unit");
}

TEST_F(StatsWrapperLifecycleTest, TheScenesCanNameEveryAnalyticsComponent) {
    RegisterAnalyticsTypes();
    for (const char* name : {"StatsWrapper", "Analysis", "MobileNotifications"}) {
        const eng::TypeInfo* type = eng::TypeRegistry::Find(name);
        // Asserted because the following lines read through the pointer.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->isComponent) << name;
        EXPECT_TRUE(type->create) << name;
    }
}

} // namespace
