/*
 * Runs the demo screen as a user would: click, wait for the callback, then read the text it leaves
 * on the screen. Both tests first wait until the hint placement is ready, so the click is answered
 * by a video. The demo's callback counter is read again after some extra seconds, which exposes a
 * callback delivered twice.
 */
#include "game/ads/AdsDemo.h"

#include "engine/ui/RectTransform.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

class AdsDemoTest : public AdsWorld {
protected:
    AdsDemo* MakeDemo() {
        eng::GameObject* go = Make("Canvas");
        go->AddComponent<eng::RectTransform>();
        auto* demo = go->AddComponent<AdsDemo>();
        eng::GameObject* result = Make("Result", go->transform());
        result->AddComponent<eng::RectTransform>();
        // Has to be set before a click, as the callback's outcome is written into this text.
        demo->Result = result->AddComponent<eng::Text>();
        return demo;
    }
};

TEST_F(AdsDemoTest, ARewardedVideoAskedFromTheDemoDeliversItsCallbackExactlyOnce) {
    Ads* ads = MakeAds();
    AdsDemo* demo = MakeDemo();
    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::Hint); }));
    demo->OnClickRewardedVideo();
    ASSERT_TRUE(StepUntil([&] { return demo->CallbackCount() > 0; }));
    // The reward and the close are separate reports; these seconds give the later one time to
    // cause a second callback.
    Seconds(5);
    EXPECT_EQ(demo->CallbackCount(), 1);
    // The three values are those of the callback: served, rewarded and the network.
    EXPECT_EQ(demo->Result->text(), "rewarded video callback (true, true, NetA): rewarded");
    EXPECT_EQ(log.Count("Ad demo: rewarded video callback"), 1);
}

TEST_F(AdsDemoTest, AVideoClosedEarlyIsReportedWithoutTheReward) {
    // Written before Ads is built. The script's default section names no network, yet it applies
    // to NetA here.
    ScriptAds({{"default", {{"viewer", "close"}}}});
    Ads* ads = MakeAds();
    AdsDemo* demo = MakeDemo();
    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::Hint); }));
    demo->OnClickRewardedVideo();
    ASSERT_TRUE(StepUntil([&] { return demo->CallbackCount() > 0; }));
    Seconds(3);
    EXPECT_EQ(demo->CallbackCount(), 1);
    EXPECT_EQ(demo->Result->text(), "rewarded video callback (true, false, NetA): closed early, no reward");
}

} // namespace
} // namespace ads_test
