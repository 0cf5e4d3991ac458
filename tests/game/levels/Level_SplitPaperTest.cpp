/*
 * Drives a puzzle solved by spreading two fingers on a sheet of paper until it tears. Touches go
 * through simulated input, and the level weighs both where each finger started and how far apart
 * they are now. The tear swaps the whole sheet for two pieces, slides one away, changes the two
 * friends' pictures and then runs the shared success sequence. Time has to be advanced by the
 * tests for the stages after the tear to appear.
 */
#include "game/levels/Level_SplitPaper.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector3;

// Builds a one-pixel sprite from four equal bytes. Each call makes a new object, so the friends'
// sprites can be told apart when compared.
std::shared_ptr<eng::Sprite> Pixel(uint8_t v) { return std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, v)); }

// A sheet of paper (4 x 6 at the origin) between two friends; its right piece slides off
// to (5, 0) once torn.
class Level_SplitPaperTest : public drag_test::DragWorld {
protected:
    Level_SplitPaperTest() {
        level = Make("Level")->AddComponent<Level_SplitPaper>();
        host->level = level->gameObject();
        // The collider covers x from -2 to 2 and y from -3 to 3; the touch positions in the tests
        // are chosen around these edges.
        level->Paper = MakeBox("Paper", {0, 0}, level->transform(), {4, 6})->GetComponent<eng::Collider2D>();
        left = Make("Left", level->transform());
        right = Make("Right", level->transform());
        // Both pieces are created active and the fixture does not hide them; the level has to do
        // that before the first check.
        level->Papers = {left, right};
        level->Paper2 = right->transform();
        level->PaperTarPos = Make("Away", level->transform())->transform();
        level->PaperTarPos->SetPosition({5, 0, 0});
        level->People1 = Make("Ann", level->transform())->AddComponent<eng::SpriteRenderer>();
        level->People2 = Make("Bob", level->transform())->AddComponent<eng::SpriteRenderer>();
        level->People1Sprite = Pixel(1);
        level->People2Sprite = Pixel(2);
        level->RightPos = Make("RightPos", level->transform())->transform();
        Frames(1);
    }

    // True when the sheet shows and both pieces are hidden. Its negation holds as soon as one of
    // the three differs, so the tear test also checks the flag and a piece separately.
    bool Whole() const { return level->Paper->gameObject()->activeSelf() && !left->activeSelf() && !right->activeSelf(); }

    Level_SplitPaper* level;
    eng::GameObject* left;
    eng::GameObject* right;
};

TEST_F(Level_SplitPaperTest, TwoFingersThatStartedOnThePaperTearItOnceTheirSpreadPassesScaleSize) {
    // Set above the starting spread of 1, so that putting down the second finger does not tear the
    // paper yet.
    level->ScaleSize = 1.2f;
    EXPECT_TRUE(Whole());
    TouchDown(0, {-0.5f, 0});
    EXPECT_TRUE(Whole()) << "one finger";
    TouchDown(1, {0.5f, 0});
    TouchMove(0, {-0.55f, 0});
    // The spread is the distance between the fingers, 0.55 + 0.6 = 1.15; the next move makes it
    // 0.55 + 0.7 = 1.25 and crosses 1.2.
    TouchMove(1, {0.6f, 0});
    EXPECT_TRUE(Whole()) << "spread 1.15";
    TouchMove(1, {0.7f, 0});
    EXPECT_FALSE(Whole()) << "spread 1.25";
    EXPECT_TRUE(level->isPaperSplit());
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(level->IsSucc());
    TouchUp(0);
    TouchUp(1);
}

TEST_F(Level_SplitPaperTest, WithTheDefaultScaleSizeTwoFingersOnThePaperTearItAtOnce) {
    TouchDown(0, {-1, 2});
    // The fingers are about 4.5 apart and no move follows, so the tear must come from the touch
    // down itself.
    TouchDown(1, {1, -2});
    EXPECT_TRUE(level->isPaperSplit());
}

TEST_F(Level_SplitPaperTest, AFingerThatStartedBesideThePaperTearsNothingWhereverItGoes) {
    TouchDown(0, {-1, 0});
    // x = 2.5 lies outside the sheet's edge at 2. The finger then slides onto the paper and widens
    // the spread from 2 to 2.8, which would tear it if the current position counted instead of the
    // starting one.
    TouchDown(1, {2.5f, 0});
    TouchMove(1, {1, 0});
    TouchMove(1, {1.8f, 0});
    EXPECT_TRUE(Whole());
    TouchDown(2, {0, 1});
    EXPECT_TRUE(Whole()) << "every finger down must have started on it";
    // Lifting all fingers clears the bad start, so the next pair, both begun on the paper, is held
    // back by the play state alone.
    TouchUp(0);
    TouchUp(1);
    TouchUp(2);
    host->gaming = false;
    TouchDown(0, {-1, 0});
    TouchDown(1, {1, 0});
    EXPECT_TRUE(Whole()) << "out of play";
}

TEST_F(Level_SplitPaperTest, ThePieceSlidesAwayThenTheyMeetThenTheStandardSuccess) {
    TouchDown(0, {-1, 0});
    TouchDown(1, {1, 0});
    TouchUp(0);
    TouchUp(1);
    // Halfway through a slide of about 0.3 s the piece has left the centre but not arrived; a jump
    // straight to the target would already have hidden it.
    Seconds(0.15f);
    EXPECT_TRUE(right->activeSelf()) << "sliding";
    EXPECT_GT(right->transform()->position().x, 0.5f);
    Seconds(0.2f);
    EXPECT_FALSE(right->activeSelf()) << "gone at PaperTarPos";
    EXPECT_EQ(level->People1->sprite(), level->People1Sprite);
    EXPECT_EQ(level->People2->sprite(), level->People2Sprite);
    // 0.95 s after the tear: slide, friends and the wait before the mark take 0.3 s each, so the
    // mark came at 0.9 s and the report is due at 1.2 s.
    Seconds(0.6f);
    EXPECT_EQ(MarksUnder(level->gameObject(), "RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 0) << "0.3 s for them, 0.3 s before the mark, 0.3 s after";
    Seconds(0.3f);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_SplitPaperTest, DecoysDroppedEarnTheWrongMarkUntilTheTear) {
    // The decoy starts and lands left of the sheet, whose edge is at x = -2, so its drag does not
    // touch the paper.
    DragMove* friendAnn = MakeDraggable("Walker", {-3, -3}, level->transform(), {0.5f, 0.5f});
    friendAnn->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
    Frames(1);
    Drag({-3, -3}, {-2.5f, -3.2f}, 0.1f);
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip").size(), 1u);
    TouchDown(0, {-1, 0});
    TouchDown(1, {1, 0});
    TouchUp(0);
    TouchUp(1);
    // Called directly: once the paper is torn, a further drop must add no mark.
    level->OnDrop(friendAnn->transform());
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip").size(), 1u);
}

} // namespace
