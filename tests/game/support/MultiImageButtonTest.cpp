/*
 * Checks that MultiImageButton applies its state colour to the graphics on and below its object,
 * not just to one target. The fixture builds the tree and gives the button its colours; the tests
 * then toggle the object or the interactable flag and read the tint of each graphic. One test
 * covers the instant change on enabling, the other the timed fade.
 */
#include "game/support/MultiImageButton.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

class MultiImageButtonTest : public eng::test::TestWorld {
protected:
    MultiImageButtonTest() {
        auto* root = Make("Play");
        graphics.push_back(root->AddComponent<eng::Image>());
        auto* icon = Make("Icon", root->transform());
        graphics.push_back(icon->AddComponent<eng::Image>());
        graphics.push_back(Make("Label", root->transform())->AddComponent<eng::Text>());
        graphics.push_back(Make("Shine", icon->transform())->AddComponent<eng::Image>());
        auto* hidden = Make("Lock", root->transform());
        graphics.push_back(hidden->AddComponent<eng::Image>());
        // The inactive object stays in graphics, so the tests also require the tint to reach
        // hidden children.
        hidden->SetActive(false);
        outside = Make("Elsewhere")->AddComponent<eng::Image>();

        button = root->AddComponent<MultiImageButton>();
        colors.normalColor = {1, 0.5f, 0.5f, 1};
        colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.4f};
        colors.fadeDuration = 0.2f;
        button->SetColors(colors);
    }

    void ExpectAllTinted(eng::Color c, const char* what) {
        for (auto* g : graphics) {
            eng::Color t = g->tint();
            EXPECT_NEAR(t.r, c.r, 1e-4f) << what << " " << g->name();
            EXPECT_NEAR(t.g, c.g, 1e-4f) << what << " " << g->name();
            EXPECT_NEAR(t.a, c.a, 1e-4f) << what << " " << g->name();
        }
    }

    std::vector<eng::Graphic*> graphics;
    eng::Image* outside;
    MultiImageButton* button;
    eng::ColorBlock colors;
};

TEST_F(MultiImageButtonTest, EnablingSnapsEveryGraphicBelowToTheStateColour) {
    // The colours were set after the button was added, so switching the object off and on makes it
    // enter its state again with them.
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    ExpectAllTinted(colors.normalColor, "on enable");
    EXPECT_EQ(outside->tint(), eng::Color::White()) << "graphics outside the button stay";
}

TEST_F(MultiImageButtonTest, StateChangesCrossFadeAllGraphicsInRealTimeWhilePaused) {
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    // With game time stopped, the fade can only advance on real time.
    eng::Time::SetTimeScale(0);
    button->SetInteractable(false);
    Frames(1);
    ASSERT_EQ(button->currentSelectionState(), eng::Selectable::SelectionState::Disabled);
    // About half of the 0.2 second fade, so alpha should be near 0.7 on its way from 1 to 0.4. The
    // checks accept values between 0.5 and 0.9.
    Seconds(0.1f);
    for (auto* g : graphics) {
        EXPECT_LT(g->tint().a, colors.normalColor.a - 0.1f) << g->name() << ": on its way";
        EXPECT_GT(g->tint().a, colors.disabledColor.a + 0.1f) << g->name() << ": not there yet";
    }
    // Brings the total past 0.2 seconds, so the fade has ended.
    Seconds(0.15f);
    ExpectAllTinted(colors.disabledColor, "disabled");
    eng::Time::SetTimeScale(1);
}

} // namespace
