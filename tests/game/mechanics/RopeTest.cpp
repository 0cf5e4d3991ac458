/*
 * Hangs a rope between two objects and checks the line's world points after each frame. The rope
 * reads its ends anew every frame, so a test moves an end or scales the level, runs one frame and
 * then looks at the points.
 */
#include "game/mechanics/Rope.h"

#include "tests/support/TestWorld.h"

namespace {

using eng::Vector2;

// A rope from a boat at (0, 3) to an anchor below it, drawn by a line under a level root.
class RopeTest : public eng::test::TestWorld {
protected:
    RopeTest() {
        level = Make("Level");
        boat = Make("Boat", level->transform());
        boat->transform()->SetPosition({0, 3, 0});
        anchor = Make("Anchor", level->transform());
        anchor->transform()->SetPosition({2, -1, 0});
        eng::GameObject* go = Make("Rope", level->transform());
        line = go->AddComponent<eng::LineRenderer>();
        // Set before the first frame, so that this is the width the rope later scales from.
        line->SetWidth(0.1f);
        rope = go->AddComponent<Rope>();
        rope->Line = line;
        rope->From = boat->transform();
        rope->To = anchor->transform();
        Frames(1);
    }

    std::vector<Vector2> Points() const { return line->WorldPoints(); }

    eng::GameObject *level, *boat, *anchor;
    eng::LineRenderer* line;
    Rope* rope;
};

TEST_F(RopeTest, AStraightRopeFollowsBothEndsEveryFrame) {
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_EQ(Points().front(), Vector2(0, 3));
    EXPECT_EQ(Points().back(), Vector2(2, -1));
    anchor->transform()->SetPosition({-1, -3, 0});
    Frames(1);
    EXPECT_EQ(Points().back(), Vector2(-1, -3));
}

TEST_F(RopeTest, ASlackRopeSagsInTheMiddleAndHangsStraightWhenPulledToItsLength) {
    // The ends are first 4 units apart with a Length of 8, so the middle drops by 1 * (1 - 4 / 8)
    // = 0.5. At 8 units apart nothing is left to sag. Four segments give five points, with index 2
    // in the middle.
    rope->Sag = 1;
    rope->Segments = 4;
    rope->Length = 8;
    anchor->transform()->SetPosition({4, 3, 0});
    Frames(1);
    auto p = Points();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_NEAR(p[2].x, 2, 1e-4f);
    EXPECT_NEAR(p[2].y, 3 - 0.5f, 1e-4f) << "half its sag at half its length";
    anchor->transform()->SetPosition({8, 3, 0});
    Frames(1);
    p = Points();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_NEAR(p[2].y, 3, 1e-4f);
}

TEST_F(RopeTest, ItThinsWithTheLevelWhenTheLevelIsFittedSmaller) {
    level->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(line->startWidth(), 0.05f);
    EXPECT_EQ(Points().front(), Vector2(0, 1.5f));
    // Growing back to 0.1 shows that the width is derived from the original one; scaling the
    // current 0.05 by 1 would leave it thin.
    level->transform()->SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(line->endWidth(), 0.1f) << "the authored width is kept";
}

} // namespace
