/*
 * Checks when a dropped piece snaps into its slot, when the puzzle counts as solved, and when a
 * wrong slot earns a mark. Items and ItemsPos are matched by index, and piece i belongs in slot i
 * alone. Some tests place pieces with PutNear and call OnDrop by hand, which leaves DragMove out
 * of it; others use Drag, so that the piece's own glide back competes with the snap. The snap and
 * the win report take time, hence the waits before positions and wins are read.
 */
#include "game/levels/Level_Puzzle.h"

#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// Three pieces and their slots, the slots in a row at y = 2.
class Level_PuzzleTest : public drag_test::DragWorld {
protected:
    Level_PuzzleTest() {
        level = Make("Level")->AddComponent<Level_Puzzle>();
        host->level = level->gameObject();
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 4, 0});
        for (int i = 0; i < 3; ++i) {
            // Gives x = -2, 0 and 2. Each piece starts at y = -3, straight below its own slot, so
            // tests can find it from the slot's x.
            float x = -2.0f + 2.0f * static_cast<float>(i);
            eng::GameObject* slot = Make("Slot", level->transform());
            slot->transform()->SetPosition({x, 2, 0});
            DragMove* piece = MakeDraggable("Piece", {x, -3}, level->transform(), {0.8f, 0.8f});
            piece->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
            level->Items.push_back(piece->transform());
            level->ItemsPos.push_back(slot->transform());
        }
        Frames(1);
    }

    eng::Transform* Piece(int i) { return level->Items[static_cast<size_t>(i)].Get(); }
    Vector2 Slot(int i) { return level->ItemsPos[static_cast<size_t>(i)]->position().xy(); }
    // Moves the piece without a drop, so the level does not react until OnDrop is called.
    void PutNear(int i, Vector2 offset) { Piece(i)->SetPosition(eng::Vector3(Slot(i) + offset)); }
    std::vector<eng::GameObject*> Rights() { return MarksUnder(level->gameObject(), "RightTip"); }

    Level_Puzzle* level;
};

TEST_F(Level_PuzzleTest, APieceWithinToleranceSnapsAndTheLastOneSolvesAtOnce) {
    PutNear(0, {0, 0});
    PutNear(1, {0, 0});
    PutNear(2, {0.05f, 0});
    level->OnDrop(Piece(2));
    Seconds(0.4f);
    EXPECT_NEAR(Piece(2)->position().x, Slot(2).x + 0.05f, 1e-4f) << "0.05 away: no snap";
    EXPECT_FALSE(level->succ());

    // The distance is sqrt(0.006^2 + 0.008^2) = 0.01, so the length of the offset counts and not
    // each axis alone. The pieces already in place are included in the check, and the puzzle is
    // solved before the snap has ended.
    PutNear(2, {0.006f, -0.008f});
    level->OnDrop(Piece(2));
    EXPECT_TRUE(level->succ()) << "0.01 away counts as in place";
    Seconds(0.3f);
    EXPECT_EQ(Piece(2)->position().xy(), Slot(2)) << "snapped";
    ASSERT_EQ(Rights().size(), 1u);
    EXPECT_EQ(Rights()[0]->transform()->position(), level->RightPos->position());
    EXPECT_EQ(host->successes, 0) << "the win waits for the finished picture";
    Seconds(1.15f);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_PuzzleTest, ASnappedPieceAloneDoesNotSolveThePuzzle) {
    // Pieces 0 and 2 are still at y = -3, which keeps the puzzle open.
    PutNear(1, {0.01f, 0});
    level->OnDrop(Piece(1));
    Seconds(0.35f);
    EXPECT_EQ(Piece(1)->position().xy(), Slot(1));
    EXPECT_FALSE(level->succ());
    EXPECT_TRUE(Rights().empty());
}

TEST_F(Level_PuzzleTest, APieceDroppedNearAnotherPiecesSlotDoesNotSnapThere) {
    PutNear(0, {0, 0});
    PutNear(2, {0, 0});
    // Piece 1 is 0.01 from slot 0 but about 2 units from its own, and the distance to its own slot
    // decides.
    Piece(1)->SetPosition(eng::Vector3(Slot(0) + Vector2{0.01f, 0}));
    level->OnDrop(Piece(1));
    Seconds(0.35f);
    EXPECT_NEAR(Piece(1)->position().x, Slot(0).x + 0.01f, 1e-4f);
    EXPECT_FALSE(level->succ());
    EXPECT_TRUE(MarksUnder(level->gameObject(), "WrongTip").empty()) << "no mark unless the scene asks for it";
}

// A shard pushed into another shard's gap is a wrong try the player should hear of; the
// pieces glide back from a wrong place but stay in their own.
TEST_F(Level_PuzzleTest, WithWrongSlotMarkAPieceInAnotherSlotEarnsTheMarkAndGlidesBack) {
    level->WrongSlotMark = true;
    level->Tolerance = 0.3f;
    int wins = 0;
    level->onSucc.AddListener([&] { ++wins; });
    // Set on all pieces so that a snap has to win over the glide back, and a wrong drop has to
    // leave the glide alone.
    for (eng::Ref<eng::Transform>& piece : level->Items) piece->gameObject()->GetComponent<DragMove>()->MoveBack = true;
    // The counter belongs to the class and keeps running across levels, so only differences from
    // here mean anything.
    const int before = Level::WrongMarksShown();

    Drag({Slot(1).x, -3}, Slot(0) + Vector2{0.1f, 0}, 0.2f);
    auto wrong = MarksUnder(level->gameObject(), "WrongTip");
    ASSERT_EQ(wrong.size(), 1u);
    // The mark appears at the wrongly chosen slot, not at RightPos or at the piece, which lies 0.1
    // to the right.
    EXPECT_EQ(wrong[0]->transform()->position().xy(), Slot(0));
    Seconds(0.3f);
    EXPECT_EQ(Piece(1)->position().xy(), Vector2(Slot(1).x, -3)) << "back where it started";

    // The piece stops 2 units below its slot, far beyond the tolerance of 0.3.
    Drag({Slot(0).x, -3}, {Slot(0).x, 0}, 0.2f);
    EXPECT_EQ(Level::WrongMarksShown() - before, 1) << "near no slot: no mark";
    Seconds(0.3f);
    // The offset (0.1, 0.1) is about 0.14 long and within 0.3, so each piece snaps instead of
    // gliding home.
    for (int i = 0; i < 3; ++i) Drag({Slot(i).x, -3}, Slot(i) + Vector2{0.1f, 0.1f}, 0.2f);
    EXPECT_TRUE(level->succ());
    Seconds(0.35f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Piece(i)->position().xy(), Slot(i)) << "snapped pieces do not glide back";
    EXPECT_EQ(wins, 1) << "the scene hears of the win with the right mark";
    EXPECT_EQ(Level::WrongMarksShown() - before, 1);
}

TEST_F(Level_PuzzleTest, DraggingThePiecesIntoTheirSlotsWinsOnceAndLaterDropsAreIgnored) {
    level->Tolerance = 0.3f;
    for (int i = 0; i < 3; ++i) Drag({Slot(i).x, -3}, Slot(i) + Vector2{0.15f, -0.1f}, 0.2f);
    EXPECT_TRUE(level->succ());
    Seconds(0.35f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Piece(i)->position().xy(), Slot(i));
    // Pulls a piece out of the solved picture; neither a second win nor a second mark may come of
    // it.
    Drag(Slot(0), {0, -3}, 0.2f);
    Seconds(1.2f);
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(Rights().size(), 1u);
}

TEST_F(Level_PuzzleTest, OutOfPlayAPieceInPlaceNeitherSnapsNorSolves) {
    host->gaming = false;
    // All three pieces are in place, so this drop would solve the puzzle if the game were in play.
    for (int i = 0; i < 3; ++i) PutNear(i, {0.01f, 0});
    level->OnDrop(Piece(0));
    Seconds(0.35f);
    EXPECT_FALSE(level->succ());
    EXPECT_NEAR(Piece(0)->position().x, Slot(0).x + 0.01f, 1e-4f);
}

} // namespace
