/*
 * Draws strokes around a spot at (1, 1) and checks which of them solve a pencil level. The
 * pencil's onDrawing lets the level compare the stroke with the spot and remember a match, and
 * onDrawEnd turns that match into success and wipes the line.
 */
#include "game/mechanics/Level_Pencil.h"

#include "tests/game/mechanics/ToolLevelWorld.h"

namespace {

class LevelPencilTest : public mechanics_test::ToolLevelWorld {
protected:
    LevelPencilTest() {
        level = MakeLevel<Level_Pencil>();
        level->DrawPos = Make("Spot", level->transform())->transform();
        level->DrawPos->SetPosition({1, 1, 0});
        level->Pencil->onDrawing.AddListener([this] { level->OnDrawing(); });
        level->Pencil->onDrawEnd.AddListener([this] { level->OnDrawEnd(); });
        level->onSucc.AddListener([this] { ++succEvents; });
        Frames(1);
        // Comes after the first frame, because the level starts with the eraser selected and the
        // pencil would not record.
        level->SetUseErase(false);
    }
    Level_Pencil* level;
    int succEvents = 0;
};

TEST_F(LevelPencilTest, AStrokeThatPassesTheSpotWinsWhenItEndsFarAway) {
    Press({-2, -2});
    Move({1.1f, 0.9f}, 0.3f);
    Move({3, -3}, 0.3f);
    EXPECT_TRUE(level->matched());
    EXPECT_FALSE(level->succeeded());
    Release();
    EXPECT_TRUE(level->succeeded());
    EXPECT_TRUE(level->Pencil->Points.empty());
    // Its own flag: the level's Succ() is not called.
    EXPECT_FALSE(level->IsSucc());
    EXPECT_EQ(succEvents, 0);
}

TEST_F(LevelPencilTest, ATapOnTheSpotWinsButAPressThereThatLeavesAtOnceDoesNot) {
    // A press alone raises no onDrawing, so starting 0.2 units from the spot is not enough. The
    // tap below is just as far away, but its release raises the event there.
    Press({1, 1.2f});
    Move({3, 3});
    Release();
    EXPECT_FALSE(level->succeeded());
    Tap({1.2f, 1});
    EXPECT_TRUE(level->succeeded());
}

TEST_F(LevelPencilTest, AStrokeThatStaysOutsideTheRadiusIsClearedWithoutAWinAndEarnsTheWrongMark) {
    int before = Level::WrongMarksShown();
    Tap({-2, -2});
    EXPECT_EQ(Level::WrongMarksShown(), before) << "a tap elsewhere is no try";
    // At its closest this line passes 0.6 units above the spot, which is outside the radius.
    Drag({-2, 1.6f}, {3, 1.6f});
    EXPECT_FALSE(level->matched());
    EXPECT_FALSE(level->succeeded());
    EXPECT_TRUE(level->Pencil->Points.empty());
    EXPECT_EQ(Level::WrongMarksShown(), before + 1);
    // Once won, strokes are only wiped.
    Tap({1, 1});
    ASSERT_TRUE(level->succeeded());
    Drag({-2, 1.6f}, {3, 1.6f});
    EXPECT_EQ(Level::WrongMarksShown(), before + 1);
}

TEST_F(LevelPencilTest, TheSpotIsFoundWhereTheStrokeIsSeenWhenTheLineIsMoved) {
    // With the line moved by (-1, -1), a tap at world (1, 1) is stored as (2, 2), so the level
    // must convert points back before measuring.
    level->Pencil->transform()->SetPosition({-1, -1, 0});
    Tap({1, 1});
    EXPECT_TRUE(level->succeeded());
}

TEST_F(LevelPencilTest, ThereIsNoEraserCursor) {
    host->groupA = false;
    Tap({0, 0});
    EXPECT_EQ(level->eraserCursor(), nullptr);
}

} // namespace
