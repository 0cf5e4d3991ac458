#include "engine/core/Log.h"
#include "engine/services/ServiceHost.h"
#include "engine/services/SocialSdkStandIn.h"
#include "tests/engine/services/ServiceWorld.h"

namespace eng::test {
namespace {

using SocialSdkTest = ServiceWorld;

TEST_F(SocialSdkTest, StartsAMomentAfterInitWhenItHasAnAppId) {
    SocialSdkStandIn sdk(ServiceHost::Current(), nlohmann::json{{"app_id", "281946537310482"}});
    EXPECT_EQ(sdk.AppId(), "281946537310482");
    sdk.Init(Noting("complete"), nullptr);
    Frames(1);
    EXPECT_FALSE(sdk.IsInitialized());
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_GE(Now(), SocialSdkStandIn::kStartSeconds);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(handedOver);
    sdk.ActivateApp();
    EXPECT_EQ(sdk.Activations(), 1);
    // Init on a started SDK must still call its own completion handler, or a caller waiting for it
    // would hang.
    sdk.Init(Noting("again"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
}

TEST_F(SocialSdkTest, WithoutAnAppIdItCompletesButDoesNotStart) {
    SocialSdkStandIn sdk(ServiceHost::Current(), nlohmann::json::object());
    LogCapture log;
    sdk.Init(Noting("complete"), nullptr);
    // This call comes before the start-up has answered and the one below after it; both are
    // refused, hence two log lines and no activation.
    sdk.ActivateApp();
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.ActivateApp();
    EXPECT_EQ(sdk.Activations(), 0);
    EXPECT_EQ(log.Count("app activation before the SDK started"), 2);
    EXPECT_TRUE(log.Contains("no app id"));
}

} // namespace
} // namespace eng::test
