/*
 * Checks what the hint button shows for a given profile: count, badge width, bounce, bulb, video
 * badge and fade. Store must come before StartGame, which builds the button from the stored
 * profile. After that the tests change the user's values and read most widgets at once, because
 * the button refreshes on each change; only the animations and the fade need time to pass.
 */
#include "engine/render/Sprite.h"
#include "tests/game/assist/AssistWorld.h"

namespace assist_test {
namespace {

class HintButtonTest : public AssistWorld {
protected:
    float BadgeWidth() { return button->Bg->rect().width; }
    bool Badge() { return button->NumTip->activeSelf(); }
    bool VideoBadge() { return button->VideoTip->activeSelf(); }
    // The frame the bulb shows is the first of the flip-book started last.
    bool BulbShows(const std::shared_ptr<eng::SpriteFrames>& anim) {
        // The bulb's current index is looked up in `anim`, so the check also holds when the
        // flip-book has moved on. It relies on Load giving the same sprite object for the same
        // path.
        auto* image = button->HintAim->gameObject()->GetComponent<eng::Image>();
        return image->sprite() == eng::Resources::Load<eng::Sprite>(anim->frames[static_cast<size_t>(button->HintAim->frameIndex())]);
    }
};

TEST_F(HintButtonTest, TheBadgeWidensByOneStepPerExtraDigitAndShowsTheCount) {
    Store(2);
    StartGame();
    const float init = button->initWidth, step = button->numWidth;
    // With a step of 0 all the expected widths would be equal and prove nothing.
    ASSERT_GT(step, 0) << "the authored badge widens with the digits";
    struct Row {
        int hints;
        const char* text;
        float width;
    };
    // One step for each digit after the first: 123 has three digits, so two steps. The last row
    // goes back to a single digit and swaps the count for the video badge.
    for (Row row : {Row{5, "5", init}, Row{10, "10", init + step}, Row{123, "123", init + 2 * step}, Row{0, "0", init}}) {
        user().HintNum.SetValue(row.hints);
        EXPECT_EQ(button->HintNumText->text(), row.text);
        EXPECT_FLOAT_EQ(BadgeWidth(), row.width) << row.hints;
        EXPECT_FLOAT_EQ(button->Bg->rect().height, 44) << "only the width follows the digits";
        EXPECT_EQ(Badge(), row.hints != 0) << row.hints;
        EXPECT_EQ(VideoBadge(), row.hints == 0) << row.hints;
    }
}

TEST_F(HintButtonTest, ANegativeCountIsPutRightToZero) {
    Store(-3);
    StartGame();
    // The stored value itself is corrected, not just the text on the badge.
    EXPECT_EQ(user().HintNum.Value(), 0);
    EXPECT_EQ(button->HintNumText->text(), "0");
    EXPECT_TRUE(VideoBadge());
    EXPECT_FALSE(Badge());

    user().HintNum.SetValue(-1);
    EXPECT_EQ(user().HintNum.Value(), 0) << "also when it goes negative later";
    EXPECT_EQ(button->lastShown(), 0);
}

TEST_F(HintButtonTest, TheCountBouncesOnlyWhenItGoesDown) {
    Store(3);
    StartGame();
    eng::Animator* anim = button->NumAnim.Get();
    ASSERT_TRUE(anim->HasState(0, "Use"));
    // Runs a frame first, so the animator has taken up the change before its state is named.
    auto state = [&] {
        Frames(1);
        return anim->GetCurrentAnimatorStateInfo(0).name;
    };
    EXPECT_EQ(state(), "Idle") << "showing 3 after 0 is no spending";
    struct Step {
        int hints;
        const char* state;
    };
    // Starting from 3: down to 2 bounces, up to 5 does not, 5 again does not, and down to 1 does.
    // The second after each step lets a bounce end before the next begins.
    for (Step step : {Step{2, "Use"}, Step{5, "Idle"}, Step{5, "Idle"}, Step{1, "Use"}}) {
        user().HintNum.SetValue(step.hints);
        EXPECT_EQ(state(), step.state) << "to " << step.hints;
        Seconds(1);
        EXPECT_EQ(state(), "Idle") << "the bounce is short";
    }
}

TEST_F(HintButtonTest, TheBulbLightsOnceTheLevelsFirstHintIsOpen) {
    Store(2, {4});
    StartGame();
    EXPECT_TRUE(BulbShows(button->DefaultAnim)) << "level 1's first hint is closed";
    EXPECT_FALSE(HintButton::IsGot());

    user().Hint1List.AddUnique(1);
    EXPECT_TRUE(HintButton::IsGot());
    EXPECT_TRUE(BulbShows(button->GotAnim)) << "a change of the list refreshes the button";
    Seconds(1);
    EXPECT_TRUE(button->HintAim->isPlaying()) << "it loops";

    // Level 4's hint was open in the stored profile, level 5's never was, so the bulb lights and
    // then goes back.
    Play(4);
    EXPECT_TRUE(BulbShows(button->GotAnim));
    Play(5);
    EXPECT_TRUE(BulbShows(button->DefaultAnim));
}

TEST_F(HintButtonTest, WithNoHintHeldAnOpenFirstHintHidesTheVideoBadge) {
    Store(0, {1});
    StartGame();
    EXPECT_FALSE(VideoBadge());
    EXPECT_FALSE(Badge());
    // Level 2's first hint is closed, so the offer of a video returns.
    Play(2);
    EXPECT_TRUE(VideoBadge());
}

// The advertisement symbol sits on the video badge, so the button fades only for a player
// who holds no hint while no hint video is ready.
TEST_F(HintButtonTest, WithoutHintsTheButtonFadesWhileNoVideoIsReady) {
    // A fill of 0 means the only network never has a rewarded video to offer.
    ScriptAds({{"networks", {{"first", {{"rewarded", {{"fill", 0}}}}}}}});
    Store(0);
    MakeAds();
    StartGame();
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(button->CanvasGroup->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(button->AdIcon->color().a, 0);

    user().HintNum.SetValue(1);
    // Slightly more than the second within which the fade has to follow.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(button->CanvasGroup->alpha(), 1) << "with the count shown the button is at full strength";
    EXPECT_FLOAT_EQ(button->AdIcon->color().a, 1);
}

TEST_F(HintButtonTest, TheFadeFollowsAVideoThatBecomesReadyWithinASecond) {
    Store(0);
    StartGame();
    EXPECT_FLOAT_EQ(button->CanvasGroup->alpha(), 0.5f) << "no ad layer yet: nothing is ready";
    Ads* ads = ReadyAds();
    // Makes sure a video really is ready, so a button that stays faded can only be the button's
    // doing.
    ASSERT_TRUE(ads->IsRewardedVideoReady(AdPlacement::Hint));
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(button->CanvasGroup->alpha(), 1);
    EXPECT_FLOAT_EQ(button->AdIcon->color().a, 1);
}

} // namespace
} // namespace assist_test
