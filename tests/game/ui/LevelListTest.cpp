/*
 * Runs the level list in the hall against stored progress: which status each cell shows, where the
 * cells lie, what a tap does and how far the list is scrolled. A test stores its progress first,
 * then starts the game and opens the hall, and finds cells by the name of their object. Taps go
 * through the interface or straight to the home screen's click method, and the result is read from
 * the game state, the current level and the lock toast.
 */
#include <string>
#include <vector>

#include "game/ui/LevelItem.h"
#include "game/ui/MainScreen.h"
#include "tests/game/ui/ScreensWorld.h"

namespace screens_test {
namespace {

// What a cell tells the player; each value stands for one of the four status objects of a cell.
enum class Look { Passed, Next, Locked, Soon };

class LevelListTest : public ScreensWorld {
protected:
    // The hall as the in-game back button opens it.
    void OpenHall() {
        game->EnterHallState();
        Frames(1);
    }
    LevelItem* Cell(int level) {
        // Cells are found by object name, such as Level5 for level 5; a missing one gives null.
        eng::Transform* t = home->LevelListContent->Find("Level" + std::to_string(level));
        return t ? t->gameObject()->GetComponent<LevelItem>() : nullptr;
    }
    // Asks for the object's own flag, not whether its parents are active, so the answer does not
    // depend on the hall being open.
    static bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }
    static Look LookOf(LevelItem* cell) {
        int shown = Shown(cell->UnlockStatus) + Shown(cell->NewStatus) + Shown(cell->LockStatus) + Shown(cell->SoonStatus);
        // Exactly one status may be on, or the order of the tests below would hide a second one.
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_EQ(shown, 1) << "cell " << cell->level() << " shows " << shown << " statuses";
        if (Shown(cell->SoonStatus)) return Look::Soon;
        if (Shown(cell->UnlockStatus)) return Look::Passed;
        if (Shown(cell->NewStatus)) return Look::Next;
        return Look::Locked;
    }
    float ContentY() { return home->LevelListContent->anchoredPosition().y; }
};

TEST_F(LevelListTest, RowsNotMadeYetAreComingSoonAndLockNothingAfterThem) {
    // Indexes 5 and 6 are levels 6 and 7, as the table counts from 0 and levels from 1. The
    // folders change before the game starts.
    table->LevelDatas[5].Folder = table->LevelDatas[6].Folder = "levels/L000_NotMadeYet";
    Stored("LevelPassedMax", 5);
    StartGame();
    OpenHall();
    EXPECT_EQ(LookOf(Cell(5)), Look::Passed);
    EXPECT_EQ(LookOf(Cell(6)), Look::Soon);
    EXPECT_EQ(LookOf(Cell(7)), Look::Soon);
    EXPECT_EQ(LookOf(Cell(8)), Look::Next) << "the first row after the best passed that can be made";
    EXPECT_EQ(LookOf(Cell(9)), Look::Locked);
    // Playing level 8 shows that the two rows passed over do not keep it locked.
    home->OnClickLevel(8);
    Frames(2);
    EXPECT_EQ(game->CurrentLevel(), 8);
    EXPECT_EQ(game->GameState, GameState::Gaming);
}

TEST_F(LevelListTest, CellsShowPassedNextAndLockedAgainstTheBestLevelPassed) {
    struct Row {
        int passedMax;
        int next;
    };
    // With a best of 0, level 1 is next and the rest are locked; with 4, levels 1 to 4 are passed,
    // 5 is next and 6 to 110 are locked.
    for (Row row : {Row{0, 1}, Row{4, 5}}) {
        SCOPED_TRACE("LevelPassedMax " + std::to_string(row.passedMax));
        // Each row needs a fresh world, or the progress and cells of the row before would carry
        // over.
        Restart();
        Stored("LevelPassedMax", row.passedMax);
        StartGame();
        OpenHall();

        ASSERT_EQ(home->items().size(), 110u);
        ASSERT_EQ(home->LevelListContent->children().size(), 110u);
        for (int lv = 1; lv <= 110; ++lv) {
            LevelItem* cell = Cell(lv);
            ASSERT_TRUE(cell) << "no object Level" << lv;
            EXPECT_EQ(cell->LevelText->text(), std::to_string(lv));
            Look want = lv < row.next ? Look::Passed : lv == row.next ? Look::Next : Look::Locked;
            EXPECT_EQ(LookOf(cell), want) << "level " << lv;
            eng::Color colour = want == Look::Locked ? cell->LevelTextColorLock : cell->LevelTextColorUnlock;
            EXPECT_EQ(cell->LevelText->color(), colour) << "level " << lv;
        }
    }
    // If both colours were equal, the colour checks in the loop would prove nothing.
    EXPECT_NE(Cell(110)->LevelTextColorLock, Cell(110)->LevelTextColorUnlock) << "the asset gives locked cells their own colour";
}

TEST_F(LevelListTest, CellsAreLaidOutTwoToARowFromTheTopLeftAndReusedOnLaterVisits) {
    StartGame();
    OpenHall();
    auto at = [&](int lv) { return static_cast<eng::RectTransform*>(Cell(lv)->transform())->anchoredPosition(); };
    float x = home->ItemCellX, y = home->ItemCellY, top = home->MarginTop;
    // Odd levels go to the left at -x and even ones to the right at x. Level n lies in row (n - 1)
    // / 2, rounded down, and its centre is half a cell below the row's top: level 3 is in row 1,
    // so 1.5 cells down, and level 110 in row 54, so 54.5.
    EXPECT_EQ(at(1), eng::Vector2(-x, -(y * 0.5f + top)));
    EXPECT_EQ(at(2), eng::Vector2(x, -(y * 0.5f + top)));
    EXPECT_EQ(at(3), eng::Vector2(-x, -(y * 1.5f + top)));
    EXPECT_EQ(at(110), eng::Vector2(x, -(y * 54.5f + top)));
    // 110 levels, two to a row, make 55 rows, with a margin at each end.
    EXPECT_FLOAT_EQ(home->LevelListContent->rect().height, top + y * 55 + home->MarginButtom);

    LevelItem* fifth = Cell(5);
    game->Play(2);
    Frames(2);
    EXPECT_FALSE(home->gameObject()->activeSelf());
    OpenHall();
    // The same pointer and an unchanged child count show that the second visit neither rebuilt the
    // cells nor added more.
    EXPECT_EQ(Cell(5), fifth);
    EXPECT_EQ(home->LevelListContent->children().size(), 110u);
}

TEST_F(LevelListTest, TappingTheNextOrAPassedLevelPlaysIt) {
    Stored("LevelPassedMax", 4);
    StartGame();
    // With a best of 4, level 5 is the next one and level 3 is already passed.
    for (int lv : {5, 3}) {
        OpenHall();
        TapUi(Cell(lv)->gameObject());
        EXPECT_EQ(game->GameState, GameState::Gaming) << "level " << lv;
        EXPECT_EQ(game->CurrentLevel(), lv);
        EXPECT_FALSE(home->IsLockToastShown());
    }
}

TEST_F(LevelListTest, ALockedLevelShowsTheToastForTwoSecondsWithoutPlaying) {
    StartGame();
    OpenHall();
    TapUi(Cell(2)->gameObject());
    EXPECT_TRUE(home->IsLockToastShown());
    EXPECT_EQ(game->GameState, GameState::Hall);
    EXPECT_EQ(game->CurrentLevel(), 1);

    Seconds(1.0f);
    // The second tap falls one second into the toast. Had it restarted the two seconds, the toast
    // would still be up when the check below expects it gone.
    TapUi(Cell(3)->gameObject());
    Seconds(0.85f);
    EXPECT_TRUE(home->IsLockToastShown()) << "1.9 s after the first tap";
    Seconds(0.15f);
    EXPECT_FALSE(home->IsLockToastShown()) << "the second tap did not extend the toast";
    EXPECT_EQ(game->GameState, GameState::Hall);

    TapUi(Cell(2)->gameObject());
    EXPECT_TRUE(home->IsLockToastShown()) << "once it is down, a tap shows it again";
}

TEST_F(LevelListTest, LeavingTheHallTakesTheToastDown) {
    StartGame();
    OpenHall();
    // Nothing has been passed yet, so level 7 is locked and the click only raises the toast.
    home->OnClickLevel(7);
    ASSERT_TRUE(home->IsLockToastShown());
    game->Play(1);
    Frames(1);
    OpenHall();
    EXPECT_FALSE(home->IsLockToastShown());
    home->OnClickLevel(7);
    // A flag left set by the interrupted toast would block this one, since a tap during a toast
    // starts no new one.
    EXPECT_TRUE(home->IsLockToastShown()) << "no toast counts as up after the screen was switched off";
}

TEST_F(LevelListTest, TheListScrollsTheLevelBeingPlayedTowardsTheMiddleWithinItsEnds) {
    StartGame();
    OpenHall();
    // The parent of the content is the window through which the list is seen; its height decides
    // the middle and the lower end of the scroll.
    float view = static_cast<eng::RectTransform*>(home->LevelListContent->parent())->rect().height;
    float height = home->LevelListContent->rect().height;
    ASSERT_GT(view, 0);
    // The distance from the top of the content to the centre of the first row.
    float first = home->MarginTop + home->ItemCellY * 0.5f;
    struct Row {
        int playing;
        float want;
    };
    std::vector<Row> rows = {
        {1, 0},                                                    // above the top: clamped to 0
        {9, first + home->ItemCellY * 4.5f - view * 0.5f},        // half a cell per level, not whole rows
        {40, first + home->ItemCellY * 20.0f - view * 0.5f},
        {109, height - view},                                      // past the bottom: clamped
        {110, 0},                                                  // 110 mod 110 is 0
    };
    for (const Row& row : rows) {
        // The hall is left and the level set before it is opened again, because the scroll
        // position is worked out on opening.
        game->EnterGameState();
        game->SetCurrentLevel(row.playing);
        OpenHall();
        EXPECT_FLOAT_EQ(ContentY(), row.want) << "LevelPlaying " << row.playing;
        // More frames run so that a scroll view pulling the content elsewhere would be noticed.
        Frames(5);
        EXPECT_NEAR(ContentY(), row.want, 0.01f) << "the scroll view keeps it, LevelPlaying " << row.playing;
    }
}

} // namespace
} // namespace screens_test
