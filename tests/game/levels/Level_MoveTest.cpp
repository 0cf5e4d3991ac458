/*
 * Tests a level where one object must be dropped on a target area: a hit wins and keeps the object
 * there, a miss shows a wrong mark and lets it glide back. Drops travel from the simulated finger
 * through DragMove to OnDrop, which compares the two colliders. The host and onSucc hear of the
 * win in the frame of the drop, without the delay of some other levels. Optional positions decide
 * where the marks appear.
 */
#include "game/levels/Level_Move.h"

#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// A bird at (-2, 2) that must be dropped on the water at (2, -2); its drops go to OnDrop.
class Level_MoveTest : public drag_test::DragWorld {
protected:
    Level_MoveTest() {
        level = Make("Level")->AddComponent<Level_Move>();
        host->level = level->gameObject();
        bird = MakeDraggable("Bird", {-2, 2}, level->transform());
        bird->MoveBack = true;
        level->Bird = bird->GetComponent<eng::Collider2D>();
        level->Water = MakeBox("Water", {2, -2}, level->transform(), {2, 1})->GetComponent<eng::Collider2D>();
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 4, 0});
        bird->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
        Frames(1);
    }

    std::vector<eng::GameObject*> Wrongs() { return MarksUnder(level->gameObject(), "WrongTip"); }
    std::vector<eng::GameObject*> Rights() { return MarksUnder(level->gameObject(), "RightTip"); }

    Level_Move* level;
    DragMove* bird;
};

TEST_F(Level_MoveTest, TheBirdDroppedInTheWaterWinsAtOnceAndStaysThere) {
    int succs = 0;
    level->onSucc.AddListener([&] { ++succs; });
    Drag({-2, 2}, {0, -2}, 0.2f);
    EXPECT_EQ(succs, 0) << "a wrong drop is no win for the scene either";
    // The bird needs this time to glide home, as the next drag starts at its first place.
    Seconds(0.3f);
    Drag({-2, 2}, {1.6f, -1.8f}, 0.2f);
    EXPECT_EQ(host->successes, 1) << "reported in the frame of the drop";
    EXPECT_EQ(succs, 1) << "the scene hears of the win";
    ASSERT_EQ(Rights().size(), 1u);
    EXPECT_EQ(Rights()[0]->transform()->position(), level->RightPos->position());
    // The win has to switch this off, or the bird would glide out of the water again during the
    // half second below.
    EXPECT_FALSE(bird->MoveBack);
    EXPECT_FALSE(level->IsSucc()) << "the win goes straight to the game flow";
    Seconds(0.5f);
    EXPECT_NEAR(At(bird).x, 1.6f, 0.011f);
    EXPECT_TRUE(Wrongs().empty());
}

TEST_F(Level_MoveTest, WithoutRightPosTheRightMarkShowsOnTheDroppedObject) {
    // An empty reference stands for a level without a set place, where the mark falls back to the
    // bird.
    level->RightPos = {};
    Drag({-2, 2}, {2, -2}, 0.2f);
    ASSERT_EQ(Rights().size(), 1u);
    EXPECT_EQ(Rights()[0]->transform()->position().xy(), At(bird));
}

TEST_F(Level_MoveTest, ADropBesideTheWaterShowsTheWrongMarkAndTheBirdGlidesBack) {
    // WrongPos is left empty by the fixture. Once it is set, the mark appears there and not under
    // the finger as in the tap test.
    level->WrongPos = Make("WrongPos", level->transform())->transform();
    level->WrongPos->SetPosition({1, 1, 0});
    Drag({-2, 2}, {0, -2}, 0.2f);
    ASSERT_EQ(Wrongs().size(), 1u);
    EXPECT_EQ(Wrongs()[0]->transform()->position(), level->WrongPos->position());
    EXPECT_TRUE(bird->MoveBack);
    Seconds(0.3f);
    EXPECT_EQ(At(bird), Vector2(-2, 2));
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level_MoveTest, TappingTheBirdIsADropTooAndEarnsTheWrongMarkUnderTheFinger) {
    // The finger is 0.2 and 0.3 away from the bird's centre, far more than the tolerance below, so
    // a mark on the bird itself would fail.
    Tap({-1.8f, 2.3f});
    ASSERT_EQ(Wrongs().size(), 1u);
    EXPECT_NEAR(Wrongs()[0]->transform()->position().x, -1.8f, 0.011f);
    EXPECT_NEAR(Wrongs()[0]->transform()->position().y, 2.3f, 0.011f);
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level_MoveTest, OutOfPlayADropIsNotJudged) {
    host->gaming = false;
    // One drag ends in the water and the other in the open, so neither a win nor a miss may be
    // judged while gaming is off.
    Drag({-2, 2}, {2, -2}, 0.2f);
    Drag({2, -2}, {0, 0}, 0.2f);
    EXPECT_TRUE(Wrongs().empty());
    EXPECT_TRUE(Rights().empty());
    EXPECT_EQ(host->successes, 0);
}

} // namespace
