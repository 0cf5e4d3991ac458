/*
 * Tests a level where snowballs are dragged together until one is left, which is then tapped to
 * win. Drops go to OnDrop, which merges the dropped ball with one it touches, removes the other
 * and lowers SnowBallCount. Taps go to OnClick and are wrong while more than one ball is counted.
 * A merge keeps the total area, so the new radius is the root of the sum of the squares.
 */
#include "game/levels/Level004.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// Snowballs under the level: a circle collider of radius 0.5 scaled to the ball's size,
// with a DragMove whose drop and click go to the level.
class Level004Test : public drag_test::DragWorld {
protected:
    Level004Test() {
        level = Make("Level")->AddComponent<Level004>();
        host->level = level->gameObject();
        level->onWrong.AddListener([this] { ++wrongs; });
    }

    DragMove* Ball(const char* name, Vector2 at, float radius) {
        eng::GameObject* go = Make(name, level->transform());
        go->transform()->SetLocalPosition(eng::Vector3(at));
        // The collider radius is a fixed 0.5, so the scale gives the size: radius 1 needs scale 2.
        go->transform()->SetLocalScale({radius / 0.5f, radius / 0.5f, 1});
        go->AddComponent<eng::CircleCollider2D>()->SetRadius(0.5f);
        auto* drag = go->AddComponent<DragMove>();
        drag->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
        drag->onClick.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
        return drag;
    }
    int BallsLeft() const { return static_cast<int>(level->GetComponentsInChildren<eng::CircleCollider2D>().size()); }
    std::vector<eng::GameObject*> Rights() { return MarksUnder(level->gameObject(), "RightTip"); }

    Level004* level;
    int wrongs = 0;
};

TEST_F(Level004Test, TwoBallsOfRadiusOneMakeOneOfRootTwo) {
    level->SnowBallCount = 2;
    DragMove* a = Ball("A", {-3, 0}, 1);
    Ball("B", {3, 0}, 1);
    Frames(1);
    // Leaves the centres 1.5 apart, less than the 2 the radii add up to. The merged radius is
    // sqrt(1 + 1), about 1.414, which is a scale of about 2.83.
    Drag({-3, 0}, {1.5f, 0}, 0.2f);
    EXPECT_EQ(level->SnowBallCount, 1);
    EXPECT_NEAR(a->transform()->localScale().x, std::sqrt(2.0f) / 0.5f, 1e-4f);
    EXPECT_NEAR(a->transform()->localScale().y, std::sqrt(2.0f) / 0.5f, 1e-4f);
    Frames(1);
    EXPECT_EQ(BallsLeft(), 1) << "the ball it landed on is gone";
    EXPECT_NEAR(a->transform()->position().x, 1.5f, 1e-4f) << "the dropped ball stays where it was dropped";
}

TEST_F(Level004Test, FourBallsNeedThreeMergesBeforeATapIsRight) {
    Ball("A", {-2, 2}, 0.4f);
    Ball("B", {2, 2}, 0.4f);
    Ball("C", {-2, -2}, 0.4f);
    Ball("D", {2, -2}, 0.4f);
    Frames(1);
    // SnowBallCount is not set in this test, so the level's own starting value has to match the
    // four balls.
    Tap({-2, 2});
    EXPECT_EQ(wrongs, 1) << "a tap on a snowball among four";
    Drag({-2, 2}, {2, 2}, 0.2f);
    Drag({2, 2}, {-2, -2}, 0.2f);
    EXPECT_EQ(level->SnowBallCount, 2);
    Tap({-2, -2});
    EXPECT_EQ(wrongs, 2);
    Drag({-2, -2}, {2, -2}, 0.2f);
    EXPECT_EQ(level->SnowBallCount, 1);
    EXPECT_EQ(host->successes, 0);
    // The dragged ball A survives the merges and stays the first child. Its radius goes 0.4,
    // 0.566, 0.693, 0.8.
    EXPECT_NEAR(level->transform()->GetChild(0)->localScale().x, 0.8f / 0.5f, 1e-3f) << "four balls: twice the radius";
    Tap({2, -2});
    EXPECT_EQ(host->successes, 1);
    ASSERT_EQ(Rights().size(), 1u);
    EXPECT_EQ(Rights()[0]->transform()->position().xy(), Vector2(2, -2));
}

TEST_F(Level004Test, OneDropMergesOnlyWithTheFirstBallInHierarchyOrder) {
    level->SnowBallCount = 3;
    Ball("A", {0, 3}, 0.5f);
    // Held by Ref, which turns false once the object is destroyed; a plain pointer could not be
    // asked.
    eng::Ref<DragMove> b = Ball("B", {-0.4f, 0}, 0.5f);
    eng::Ref<DragMove> c = Ball("C", {0.4f, 0}, 0.5f);
    Frames(1);
    // Dropped at (0, 0), A is 0.4 from both B and C, so it touches the two of them.
    Drag({0, 3}, {0, 0}, 0.2f);
    Frames(1);
    EXPECT_EQ(level->SnowBallCount, 2);
    EXPECT_FALSE(b) << "the first in hierarchy order was swallowed";
    EXPECT_TRUE(c);
}

TEST_F(Level004Test, ADropThatTouchesNoBallChangesNothing) {
    level->SnowBallCount = 2;
    DragMove* a = Ball("A", {-2, 0}, 0.5f);
    Ball("B", {2, 0}, 0.5f);
    Frames(1);
    // The centres end 1.1 apart, just over the radii's sum of 1.
    Drag({-2, 0}, {0.9f, 0}, 0.2f);
    EXPECT_EQ(level->SnowBallCount, 2);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1);
    EXPECT_NEAR(a->transform()->position().x, 0.9f, 1e-4f) << "it stays where it was dropped";
}

TEST_F(Level004Test, BallsInAFittedLevelMergeByTheirSizeOnScreen) {
    level->transform()->SetLocalScale({0.5f, 0.5f, 1});
    level->SnowBallCount = 2;
    // The level's scale halves positions and sizes: local (-4, 0) is world (-2, 0), where the drag
    // begins.
    DragMove* a = Ball("A", {-4, 0}, 1);
    Ball("B", {4, 0}, 1);
    Frames(1);
    // World radii of 0.5 each: 1.2 apart they do not touch, 0.9 apart they do.
    Drag({-2, 0}, {0.8f, 0}, 0.2f);
    EXPECT_EQ(level->SnowBallCount, 2);
    Drag({0.8f, 0}, {1.1f, 0}, 0.2f);
    EXPECT_EQ(level->SnowBallCount, 1);
    // The merged size is kept in the level's own units, so the scale equals that of the same merge
    // in an unscaled level.
    EXPECT_NEAR(a->transform()->localScale().x, std::sqrt(2.0f) / 0.5f, 1e-4f);
}

} // namespace
