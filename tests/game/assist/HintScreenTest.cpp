/*
 * Tests the hint screen opened directly through the UI, without the button that normally leads to
 * it. It covers what the screen does to a running draw level, how several live screens are
 * counted, how the video button's look follows the ad layer, and how long tips wrap. A new screen
 * counts as open at once, but its effect on the level is read a frame later, and so is the result
 * of closing it. Changes to the level table and the store come before StartGame.
 */
#include "engine/ui/Text.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/Level_EraseDrawBase.h"
#include "tests/game/assist/AssistWorld.h"

namespace assist_test {
namespace {

class HintScreenTest : public AssistWorld {
protected:
    HintScreen* Open() {
        HintScreen* s = ui->ShowHintScreen();
        Frames(1);
        return s;
    }
    // Null when the current level is of another kind, which the tests use to tell draw levels from
    // the rest.
    Level_EraseDrawBase* DrawLevel() { return dynamic_cast<Level_EraseDrawBase*>(game->Level.Get()); }
};

TEST_F(HintScreenTest, AnEraseLevelLosesItsEraserWhileTheScreenIsUpAndGetsItBack) {
    // The table is indexed from 0, so entry 5 is level 6, the level named in the last argument of
    // Store.
    table->LevelDatas[5].Name = "L006_FoggyMirror";
    table->LevelDatas[5].Folder = "levels/L006_FoggyMirror";
    Store(2, {}, {}, 6);
    StartGame();
    Level_EraseDrawBase* level = DrawLevel();
    ASSERT_TRUE(level && level->Eraser);
    ASSERT_TRUE(level->Eraser->activeSelf()) << "the common erase level plays with the eraser";
    ASSERT_EQ(LevelHost::Current(), game) << "the game flow hosts the level";
    EXPECT_FALSE(LevelHost::Current()->IsHintScreenOpen());

    // Not through Open, which would step a frame and hide the moment between making the screen and
    // its start.
    HintScreen* screen = ui->ShowHintScreen();
    EXPECT_TRUE(LevelHost::Current()->IsHintScreenOpen()) << "open from the moment it is made";
    Frames(1);
    EXPECT_FALSE(level->Eraser->activeSelf());

    screen->OnClickClose();
    Frames(1);
    EXPECT_TRUE(level->Eraser->activeSelf());
    EXPECT_FALSE(LevelHost::Current()->IsHintScreenOpen());
}

TEST_F(HintScreenTest, AnEraserThatWasOffStaysOffAndOtherLevelsAreLeftAlone) {
    // Entry 6 is level 7. Its eraser is off before the screen opens, so closing must bring back
    // the state that was found and not simply switch the eraser on.
    table->LevelDatas[6].Name = "L007_PencilPath";
    table->LevelDatas[6].Folder = "levels/L007_PencilPath";
    Store(2, {}, {}, 7);
    StartGame();
    Level_EraseDrawBase* level = DrawLevel();
    ASSERT_TRUE(level && level->Eraser);
    ASSERT_FALSE(level->Eraser->activeSelf()) << "the common pencil level plays with the pencil";
    HintScreen* screen = Open();
    screen->OnClickClose();
    Frames(1);
    EXPECT_FALSE(level->Eraser->activeSelf());

    Play(1);
    ASSERT_FALSE(DrawLevel()) << "the thirsty bird is no erase-and-draw level";
    // On a level without an eraser the screen must still start normally and take its level number.
    EXPECT_EQ(Open()->rlevel(), 1);
}

TEST_F(HintScreenTest, EveryLiveScreenCountsAsOpen) {
    StartGame();
    HintScreen* first = Open();
    HintScreen* second = Open();
    EXPECT_EQ(HintScreen::LiveCount(), 2);
    first->OnClickClose();
    Frames(1);
    // One of two screens is gone, so the open state has to follow the count of live screens, not
    // the last close.
    EXPECT_TRUE(LevelHost::Current()->IsHintScreenOpen());
    second->OnClickClose();
    Frames(1);
    EXPECT_EQ(HintScreen::LiveCount(), 0);

    Open();
    // Here the screen is not closed by its own button, yet the live count must still drop.
    game->EnterResultState(false);
    Frames(1);
    EXPECT_EQ(ScreenCount(), 0) << "the result layout removes open popups";
    EXPECT_FALSE(LevelHost::Current()->IsHintScreenOpen());
}

TEST_F(HintScreenTest, TheVideoButtonLooksReadyOnlyWhileAHintVideoIs) {
    // Slow loads, so the screen opens before the first video has come.
    ScriptAds({{"networks", {{"first", {{"rewarded", {{"delay", 3}}}}}}}});
    // With no hint held the screen shows the panel that carries the video button, the only case in
    // which its look follows the ads.
    Store(0);
    Ads* ads = MakeAds();
    StartGame();
    HintScreen* screen = Open();
    ASSERT_TRUE(screen->RootNoHint->activeSelf());
    ASSERT_FALSE(ads->IsRewardedVideoReady(AdPlacement::Hint));
    EXPECT_EQ(screen->BtnVideo->color(), screen->NoAdBtnColor);
    EXPECT_TRUE(screen->WaitObj->activeSelf());
    EXPECT_FALSE(screen->AdTextObj->activeSelf());

    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::Hint); }));
    // The look is not required to change in the frame the video arrives; the screen gets a little
    // over a second to notice.
    Seconds(1.05f);
    EXPECT_EQ(screen->BtnVideo->color(), screen->AdBtnColor);
    EXPECT_FALSE(screen->WaitObj->activeSelf());
    EXPECT_TRUE(screen->AdTextObj->activeSelf());
    EXPECT_NE(screen->AdBtnColor, screen->NoAdBtnColor) << "the two looks differ";
}

TEST_F(HintScreenTest, AHiddenVideoButtonKeepsTheReadyLookWithoutAsking) {
    // Two hints are held, so opening the screen pays for one and the panel with the video button
    // stays hidden.
    Store(2);
    StartGame();
    HintScreen* screen = Open();
    ASSERT_FALSE(screen->RootNoHint->activeSelf());
    EXPECT_EQ(screen->BtnVideo->color(), screen->AdBtnColor) << "no ad layer at all, and still the ready look";
    EXPECT_TRUE(screen->AdTextObj->activeSelf());
    EXPECT_FALSE(screen->WaitObj->activeSelf());
}

// Hint texts are the longest the game shows in a box; they must wrap inside it and stay
// readable.
TEST_F(HintScreenTest, HintTextsWrapInsideTheirBoxesAtAReadableSize) {
    StartGame();
    HintScreen* screen = Open();
    const std::string longest =
        "Look closely at the picture: the answer is hidden where you would least expect it, so try every corner.";
    // All three boxes are measured, although the panel on show holds only some of them.
    for (eng::Text* tip : {screen->Tip0.Get(), screen->Tip1.Get(), screen->Tip2.Get()}) {
        ASSERT_TRUE(tip);
        SCOPED_TRACE(tip->name());
        EXPECT_GE(tip->fontSize(), 34);
        EXPECT_EQ(tip->horizontalOverflow(), eng::Text::HorizontalWrapMode::Wrap);
        tip->SetText(longest);
        eng::Rect box = tip->rectTransform()->rect();
        // The preferred width is that of the unwrapped text. If it fitted the box, the height and
        // line checks below would say nothing about wrapping.
        EXPECT_GT(tip->preferredWidth(), box.width) << "the text is long enough to need wrapping";
        EXPECT_LE(tip->preferredHeight(), box.height);
        for (const auto& line : tip->layout().lines()) EXPECT_LE(line.width, box.width + 0.5f);
    }
}

} // namespace
} // namespace assist_test
