/*
 * Checks how UIBanner sizes and places its strip, when a resize takes effect, and which instance
 * is the live one. Each test builds a canvas with MakeStrip and reads the results after direct
 * calls or after stepped frames. The height comes from Ads::BannerHeight, a static that outlives
 * each test, so the fixture puts it back afterwards.
 */
#include "game/ads/UIBanner.h"

#include "engine/ui/Canvas.h"
#include "tests/game/ads/AdsWorld.h"

namespace ads_test {
namespace {

class UIBannerTest : public AdsWorld {
protected:
    // A banner canvas as the first scene has it: the strip hidden, anchored along the bottom.
    UIBanner* MakeStrip(const char* name = "BannerCanvas") {
        eng::GameObject* canvas = Make(name);
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        eng::GameObject* strip = Make("Banner", canvas->transform());
        auto* rect = strip->AddComponent<eng::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 0});
        rect->SetSizeDelta({0, 70});
        strip->SetActive(false);
        auto* banner = canvas->AddComponent<UIBanner>();
        banner->BannerCanvas = canvas;
        banner->Banner = rect;
        return banner;
    }
    ~UIBannerTest() override { Ads::BannerHeight = 50; }
};

TEST_F(UIBannerTest, TheStripIsTheBannerHeightPlusScaledMarginsWithItsLowerEdgeOnTheBottom) {
    UIBanner* banner = MakeStrip();
    ASSERT_FLOAT_EQ(UIBanner::GetDeviceScale(), 2) << "a 720-pixel-wide screen of a 360-unit phone";
    Ads::BannerHeight = 90;
    banner->UpdateSize();
    // At scale 2 the margins add 40 pixels: 90 + 40 = 130. The y position of 65 is half of that,
    // which puts the lower edge at 0 for a centred pivot.
    EXPECT_FLOAT_EQ(banner->Banner->sizeDelta().y, 130);
    EXPECT_FLOAT_EQ(banner->Banner->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(banner->Banner->anchoredPosition().y, 65);
}

TEST_F(UIBannerTest, AFixedSizeBannerSetsTheHeightAndResizesOnlyAnActiveStripOneFrameLater) {
    UIBanner* banner = MakeStrip();
    banner->ResetSize(999);
    EXPECT_FLOAT_EQ(Ads::BannerHeight, 70) << "35 scaled units; the argument plays no part";
    Frames(2);
    EXPECT_FLOAT_EQ(banner->Banner->sizeDelta().y, 70) << "a hidden strip keeps its size";

    banner->Show();
    banner->ResetSize();
    EXPECT_FLOAT_EQ(banner->Banner->sizeDelta().y, 70) << "not in the same frame";
    Frames(1);
    // ResetSize made the height 35 * 2 = 70, and the same 40 pixels of margins give 110.
    EXPECT_FLOAT_EQ(banner->Banner->sizeDelta().y, 110);
    banner->Hide();
    EXPECT_FALSE(banner->Banner->gameObject()->activeSelf());
}

TEST_F(UIBannerTest, TheFirstStripIsLiveAndASecondOneDestroysItsOwnCanvas) {
    UIBanner* first = MakeStrip();
    EXPECT_EQ(BannerStrip::Live(), first);
    UIBanner* second = MakeStrip("SecondCanvas");
    // A Ref turns false once its object is destroyed; the raw pointer second must not be used
    // after the next frame.
    eng::Ref<eng::GameObject> secondCanvas = second->gameObject();
    Frames(1);
    EXPECT_FALSE(secondCanvas) << "the copy's canvas is gone";
    EXPECT_EQ(UIBanner::Instance.Get(), first);
    EXPECT_EQ(BannerStrip::Live(), first);

    eng::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(BannerStrip::Live(), nullptr);
    EXPECT_FALSE(UIBanner::Instance);
}

} // namespace
} // namespace ads_test
