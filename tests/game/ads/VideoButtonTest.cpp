/*
 * Checks that VideoButton switches between its waiting and ready looks, swapping the indicator and
 * the tint and restoring the image's own colour.
 */
#include "game/ads/VideoButton.h"

#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

class VideoButtonTest : public eng::test::TestWorld {
protected:
    VideoButton* MakeButton() {
        eng::GameObject* go = Make("BtnVideo");
        go->AddComponent<eng::RectTransform>();
        auto* image = go->AddComponent<eng::Image>();
        // A colour unlike WaitColor, so the test can tell a restored image from one still tinted.
        image->SetColor({0.2f, 0.6f, 1, 1});
        auto* button = go->AddComponent<VideoButton>();
        button->BtnVideo = image;
        button->VideoIcon = Make("Icon", go->transform());
        button->WaitVideo = Make("Wait", go->transform());
        button->WaitVideo->SetActive(false);
        button->WaitColor = {0.5f, 0.5f, 0.5f, 1};
        return button;
    }
};

TEST_F(VideoButtonTest, WaitingShowsTheIndicatorAndTintAndReadyBringsTheOwnLookBack) {
    VideoButton* button = MakeButton();
    button->SetWait();
    EXPECT_TRUE(button->WaitVideo->activeSelf());
    EXPECT_EQ(button->BtnVideo->color(), button->WaitColor);

    // The second SetWait comes while the image already has WaitColor; if the button saved its
    // colour again here, SetNoWait would bring back the grey instead of the blue.
    button->SetWait();
    button->SetNoWait();
    EXPECT_TRUE(button->VideoIcon->activeSelf());
    EXPECT_FALSE(button->WaitVideo->activeSelf());
    EXPECT_EQ(button->BtnVideo->color(), eng::Color(0.2f, 0.6f, 1, 1)) << "the colour from before the first tint";
}

} // namespace
