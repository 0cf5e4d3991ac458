/*
 * Tests a level with two ways to win: counting a number up to 6 and pressing OK, or sliding a card
 * past a mark, which wins at once and shows the answer. The tests call the bound methods directly,
 * without taps or drags. The buttons share the count and its picture, and the card's moves are
 * added up and clamped to its bounds before they are judged. Once solved, the level ignores both
 * ways.
 */
#include "game/levels/Level_GuessBall.h"

#include "engine/render/SpriteRenderer.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

// The level driven through its bound methods, with ten code-made number pictures.
class Level_GuessBallTest : public tap_test::TapWorld {
protected:
    Level_GuessBallTest() { level = MakeLevel(); }

    // Kept apart from the constructor so that a test can build a fresh level for each of its rows.
    // The host is pointed at the newest level, while its count of successes runs on.
    Level_GuessBall* MakeLevel() {
        auto* l = Make("Level")->AddComponent<Level_GuessBall>();
        host->level = l->gameObject();
        l->RightPos = Make("RightPos", l->transform())->transform();
        l->RightPos->SetPosition({0, 1, 0});
        l->Ball = Make("Ball", l->transform())->AddComponent<eng::SpriteRenderer>();
        for (auto& s : l->BallNumSprites) s = std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255));
        // No frame is run here, so the picture for 0 is set by hand to match the count's start.
        l->Ball->SetSprite(l->BallNumSprites[0]);
        l->Moveable = Make("Card", l->transform())->transform();
        l->TarX = -2;
        l->minX = -3;
        l->maxX = 3;
        return l;
    }
    // Checks the count and the picture together. The pictures have equal pixels but are separate
    // objects, so comparing the pointers tells which number is shown.
    bool Shows(int n) const { return level->num() == n && level->Ball->sprite() == level->BallNumSprites[static_cast<size_t>(n)]; }
    size_t Wrongs() { return MarksUnder(level->gameObject(), "WrongTip").size(); }

    Level_GuessBall* level;
};

TEST_F(Level_GuessBallTest, EitherArrowCountsUpAndWrapsAfterNine) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        int start = level->num();
        for (int i = 1; i <= 10; ++i) {
            left ? level->OnClickLeft() : level->OnClickRight();
            EXPECT_TRUE(Shows((start + i) % 10)) << "after " << i << " presses: " << level->num();
        }
        // Ten presses lead back to 0 and this one makes 1. The second row thus starts at 1 and
        // wraps from 9 to 0 on its ninth press instead of its tenth.
        level->OnClickLeft();  // the second row starts elsewhere than 0
    }
}

TEST_F(Level_GuessBallTest, SixPressesThenOkWins) {
    for (int i = 0; i < 6; ++i) level->OnClickRight();
    EXPECT_TRUE(Shows(6));
    level->OnClickOk();
    EXPECT_TRUE(level->IsSucc());
    Seconds(0.7f);
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(Wrongs(), 0u);
}

TEST_F(Level_GuessBallTest, AWrongNumberGetsTheWrongMarkAtTheRightPlaceAndPlayGoesOn) {
    for (int i = 0; i < 5; ++i) level->OnClickLeft();
    level->OnClickOk();
    auto marks = MarksUnder(level->gameObject(), "WrongTip");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->transform()->position(), level->RightPos->position());
    EXPECT_FALSE(level->IsSucc());
    // The wrong answer must have left the count at 5, since a single press now has to reach 6.
    level->OnClickLeft();
    level->OnClickOk();
    EXPECT_TRUE(level->IsSucc());
}

TEST_F(Level_GuessBallTest, SlidingTheCardPastTheMarkWinsAtOnceShowingTheAnswer) {
    for (int start : {0, 3, 6, 9}) {
        SCOPED_TRACE(start);
        level = MakeLevel();
        for (int i = 0; i < start; ++i) level->OnClickRight();
        // The card goes from 0 to -1.5, then to -2, which equals TarX and does not win, and then
        // to -2.01, which does.
        level->OnWorldDelta({-1.5f, 4, 0});
        EXPECT_FLOAT_EQ(level->Moveable->position().x, -1.5f);
        EXPECT_FLOAT_EQ(level->Moveable->position().y, 0);  // only sideways
        level->OnWorldDelta({-0.5f, 0, 0});                  // at the mark is not past it
        EXPECT_FALSE(level->IsSucc());
        level->OnWorldDelta({-0.01f, 0, 0});
        EXPECT_TRUE(level->IsSucc());
        EXPECT_TRUE(Shows(6));
    }
    Seconds(0.7f);
    // The four levels all still exist, and their delayed reports add up in the one host.
    EXPECT_EQ(host->successes, 4);
}

TEST_F(Level_GuessBallTest, TheCardStaysWithinItsBounds) {
    // The card stops at 3 and the next step of -1 gives 2, so the overshoot of 4 is dropped and
    // not remembered.
    level->OnWorldDelta({7, 0, 0});
    EXPECT_FLOAT_EQ(level->Moveable->position().x, 3);
    level->OnWorldDelta({-1, 0, 0});
    EXPECT_FLOAT_EQ(level->Moveable->position().x, 2);
    level->TarX = -5;  // out of reach: the bound holds the card before the mark
    level->OnWorldDelta({-20, 0, 0});
    EXPECT_FLOAT_EQ(level->Moveable->position().x, -3);
    EXPECT_FALSE(level->IsSucc());
}

TEST_F(Level_GuessBallTest, OnceSolvedTheButtonsAndTheCardDoNothing) {
    level->OnWorldDelta({-2.5f, 0, 0});
    ASSERT_TRUE(level->IsSucc());
    float x = level->Moveable->position().x;
    level->OnClickLeft();
    level->OnClickRight();
    level->OnClickOk();
    // From -2.5 this move would end at 0.5, well within the bounds, so an unchanged position means
    // that the move was refused and not clamped.
    level->OnWorldDelta({3, 0, 0});
    EXPECT_TRUE(Shows(6));
    EXPECT_FLOAT_EQ(level->Moveable->position().x, x);
    EXPECT_EQ(Wrongs(), 0u);
    Seconds(1);
    EXPECT_EQ(host->successes, 1);
}

} // namespace
