/*
 * Checks the first-start intro and the pause screen, two layers that cover the game and go away on
 * a tap. The intro tests follow its stored mark, the tutorial it hides and the first touch after
 * it; the pause test follows the engine's time scale. Screens are counted among the children of
 * their layer, so a duplicate would be noticed even if only one were registered as the instance.
 */
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/erase/DestructibleSprite.h"
#include "game/assist/Guide_Erase.h"
#include "game/ui/FirstStartScreen.h"
#include "game/ui/PausedScreen.h"
#include "tests/game/ui/ScreensWorld.h"

namespace screens_test {
namespace {

class StartAndPauseScreensTest : public ScreensWorld {
protected:
    int FirstStartScreens() {
        int n = 0;
        for (eng::Transform* child : ui->Top->children()) n += child->gameObject()->GetComponent<FirstStartScreen>() != nullptr;
        return n;
    }
};

// The mark is stored when the intro ends, so a game killed during the intro shows it again.
TEST_F(StartAndPauseScreensTest, TheIntroIsShownUnlessTheStoredMarkIsOneAndSetsTheMarkWhenItEnds) {
    struct Row {
        std::optional<int> stored;
        bool shown;
    };
    // Only a stored 1 suppresses the intro; 0, 2 and no value at all still show it.
    for (Row row : {Row{std::nullopt, true}, Row{0, true}, Row{2, true}, Row{1, false}}) {
        SCOPED_TRACE(row.stored ? "stored " + std::to_string(*row.stored) : std::string("nothing stored"));
        Restart();
        // Each row gets an empty store, or the mark set by the row before would hide the intro.
        // The row's own value must be stored after this, since the store is replaced here.
        eng::SettingsStore::SetCurrent(std::make_unique<eng::MemorySettingsStore>());
        if (row.stored) Stored(FirstStartScreen::ShownStartAnim, *row.stored);
        MakeScreens(true);

        FirstStartScreen::Show();
        EXPECT_EQ(FirstStartScreens(), row.shown ? 1 : 0);
        // The default -1 stands for nothing stored, which keeps that case apart from a stored 0.
        EXPECT_EQ(eng::SettingsStore::Current().GetInt("ShownStartAnim", -1), row.stored.value_or(-1))
            << "not marked before it ends";
        FirstStartScreen::Show();
        EXPECT_EQ(FirstStartScreens(), row.shown ? 1 : 0) << "one at a time";
        // Longer than the intro's animation, so a shown screen has ended by itself. In the row
        // with 1 there was none, and the mark simply stays 1.
        Seconds(3);
        EXPECT_EQ(FirstStartScreens(), 0);
        EXPECT_EQ(eng::SettingsStore::Current().GetInt("ShownStartAnim", -1), 1);
        FirstStartScreen::Show();
        EXPECT_EQ(FirstStartScreens(), 0) << "shown once per installation";
    }
}

TEST_F(StartAndPauseScreensTest, ATapAnywhereEndsTheIntroAndTheFirstLevelIsPlayableAtOnce) {
    // The test table's usual level has no erase tutorial, so row 0 is pointed at one that has,
    // before StartGame loads it.
    table->LevelDatas[0].Name = "L001_FindKey";
    table->LevelDatas[0].Folder = "levels/L001_FindKey";
    StartGame(true);
    ASSERT_EQ(FirstStartScreens(), 1);
    // true includes inactive objects; without it the tutorial could not be found while the intro
    // hides it.
    Guide_Erase* guide = LevelObject()->GetComponentInChildren<Guide_Erase>(true);
    ASSERT_TRUE(guide);
    Seconds(0.3f);

    TapScreen({100, 200});
    Frames(1);
    EXPECT_EQ(FirstStartScreens(), 0) << "long before the animation would have ended";
    EXPECT_TRUE(guide->gameObject()->activeSelf()) << "the tutorial is back";
    auto* mat = LevelObject()->transform()->Find("Doormat")->gameObject()->GetComponent<eng::DestructibleSprite>();
    ASSERT_TRUE(mat);
    // The mat's right end, where the demonstration never rubs.
    eng::Vector2 at = LevelObject()->transform()->TransformPoint({1.4f, -1.75f, 0}).xy();
    // Converts the world point to a mask pixel and reads the mask anew at each call, so the same
    // lambda serves before and after the drag.
    auto alphaAt = [&] {
        eng::Vector2 px = mat->WorldToPixel(at);
        return mat->mask().At(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    // The spot must be solid first, or the lower alpha afterwards would not prove that this drag
    // erased it.
    ASSERT_GE(alphaAt(), eng::AlphaMask::SolidAlpha);
    Drag(at + eng::Vector2(-0.2f, 0), at + eng::Vector2(0.2f, 0));
    EXPECT_LT(alphaAt(), eng::AlphaMask::SolidAlpha) << "the next finger rubs the level";
}

TEST_F(StartAndPauseScreensTest, TheIntroHidesTheFirstLevelsTutorialUntilItsAnimationEnds) {
    table->LevelDatas[0].Name = "L001_FindKey";
    table->LevelDatas[0].Folder = "levels/L001_FindKey";
    StartGame(true);
    ASSERT_EQ(FirstStartScreens(), 1);
    ASSERT_TRUE(LevelObject());
    Guide_Erase* guide = LevelObject()->GetComponentInChildren<Guide_Erase>(true);
    ASSERT_TRUE(guide);
    EXPECT_FALSE(guide->gameObject()->activeSelf()) << "the intro hides the tutorial once the level is there";

    // The animation ends between 2.0 s and 2.7 s; the checks on both sides pin the tutorial's
    // return to the end of the intro.
    Seconds(2.0f);
    EXPECT_EQ(FirstStartScreens(), 1);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    Seconds(0.7f);
    EXPECT_EQ(FirstStartScreens(), 0) << "the animation's end event removes the screen";
    EXPECT_TRUE(guide->gameObject()->activeSelf());
    ASSERT_TRUE(guide->Guide2);
    EXPECT_TRUE(guide->Guide2->activeInHierarchy()) << "the demonstration starts again";
}

TEST_F(StartAndPauseScreensTest, ThePauseScreenStopsGameTimeUntilATapAnywhereOnIt) {
    StartGame();
    ui->ShowPausedScreen();
    Frames(1);
    // The second request, made while the first screen is up, must not add another.
    ui->ShowPausedScreen();
    Frames(1);
    int screens = 0;
    for (eng::Transform* child : ui->Popup->children()) screens += child->gameObject()->GetComponent<PausedScreen>() != nullptr;
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    float frozen = eng::Time::time();
    // Frames still run here, but at time scale 0 they add nothing to the game time, so exact
    // equality is right.
    Seconds(0.5f);
    EXPECT_EQ(eng::Time::time(), frozen);

    TapScreen({40, 60});
    EXPECT_FALSE(PausedScreen::Instance.Get());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    Seconds(0.5f);
    EXPECT_GT(eng::Time::time(), frozen);
}

} // namespace
} // namespace screens_test
