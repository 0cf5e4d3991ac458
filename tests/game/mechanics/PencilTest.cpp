/*
 * Records touches with a bare pencil, without a level, and checks the points, the events and the
 * line they produce. A press starts a new list with one point, movement adds a point once it is
 * far enough from the last one, and the release adds a final point whatever the distance. Each
 * added point after the press raises onDrawing, and onDrawEnd follows at the release.
 */
#include "game/mechanics/Pencil.h"

#include <vector>

#include "tests/game/mechanics/ToolLevelWorld.h"

namespace {

class PencilTest : public mechanics_test::ToolLevelWorld {
protected:
    PencilTest() {
        eng::GameObject* go = Make("Pencil");
        pencil = go->AddComponent<Pencil>();
        pencil->Line = go->AddComponent<eng::LineRenderer>();
        pencil->Enable = true;
        pencil->onDrawing.AddListener([this] { ++drawing; });
        pencil->onDrawEnd.AddListener([this] {
            ++ends;
            EXPECT_GT(drawing, 0);  // onDrawing comes first at the release
        });
        Frames(1);
    }
    Pencil* pencil;
    int drawing = 0, ends = 0;
};

TEST_F(PencilTest, ATapRecordsThePressAndTheReleaseAndIsNoDrawing) {
    Tap({0.5f, 0.5f});
    ASSERT_EQ(pencil->Points.size(), 2u);
    // The finger never moved, so the release point equals the press point; it is stored all the
    // same.
    EXPECT_EQ(pencil->Points[0], pencil->Points[1]);
    EXPECT_FALSE(pencil->IsDraw());
    EXPECT_EQ(drawing, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(pencil->Line->positionCount(), 2);
}

TEST_F(PencilTest, AStrokeWithinLineSegOfItsPressKeepsOnlyThePressAndReleasePoints) {
    Press({0, 0});
    Move({0.08f, 0}, 0.2f);
    // The two moves are about 0.12 apart, but distance is measured from the last stored point,
    // which is still the press at (0, 0), and from there it is only 0.09.
    Move({0, 0.09f}, 0.2f);
    EXPECT_EQ(pencil->Points.size(), 1u);
    EXPECT_EQ(drawing, 0);
    Release();
    EXPECT_EQ(pencil->Points.size(), 2u);
}

TEST_F(PencilTest, ASlowStrokeAddsAPointEachTimeItGetsFartherThanLineSegFromTheLastOne) {
    Press({0, 0});
    Move({2, 0}, 1);  // 0.033 units a frame
    ASSERT_GT(pencil->Points.size(), 10u);
    for (size_t i = 1; i < pencil->Points.size(); ++i)
        EXPECT_GT(eng::Vector3::Distance(pencil->Points[i], pencil->Points[i - 1]), pencil->LineSeg) << i;
    // The press stores a point without raising the event, hence one event fewer than points.
    EXPECT_EQ(drawing, static_cast<int>(pencil->Points.size()) - 1);
    Release();
    EXPECT_TRUE(pencil->IsDraw());
    EXPECT_EQ(pencil->Line->positions(), pencil->Points);
}

TEST_F(PencilTest, APressStartsANewStrokeAndClearEmptiesLineAndPoints) {
    Drag({-1, 0}, {1, 0});
    size_t first = pencil->Points.size();
    ASSERT_GT(first, 2u);
    Press({0, 2});
    // Checked before the release: the press has already dropped the old stroke and stored its own
    // point.
    ASSERT_EQ(pencil->Points.size(), 1u);
    EXPECT_NEAR(pencil->Points[0].y, 2, 1e-4);
    Release();
    pencil->Clear();
    EXPECT_TRUE(pencil->Points.empty());
    EXPECT_EQ(pencil->Line->positionCount(), 0);
}

TEST_F(PencilTest, ADisabledPencilRecordsNothing) {
    pencil->SetEnable(false);
    Drag({-1, 0}, {1, 0});
    EXPECT_TRUE(pencil->Points.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(PencilTest, PointsAreInTheLinesCoordinates) {
    pencil->transform()->SetPosition({1, 2, 0});
    pencil->transform()->SetLocalScale({2, 2, 1});
    // The pencil's position is subtracted and its scale divided out: ((3 - 1) / 2, (4 - 2) / 2) =
    // (1, 1). ToWorldPos reverses this to (3, 4).
    Tap({3, 4});
    ASSERT_EQ(pencil->Points.size(), 2u);
    EXPECT_NEAR(pencil->Points[0].x, 1, 1e-4);
    EXPECT_NEAR(pencil->Points[0].y, 1, 1e-4);
    eng::Vector3 world = pencil->ToWorldPos(pencil->Points[0]);
    EXPECT_NEAR(world.x, 3, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
}

TEST_F(PencilTest, ADrawingIsWiderOrTallerThanOneUnitAndAStrokeThanASmallMark) {
    struct Case {
        std::vector<eng::Vector3> points;
        bool draw;
        bool stroke;
    };
    // Width and height of the bounding box decide, not the path length, and both limits are
    // exclusive. The path over (1, 0) to (1, 1) is 2 units long but only 1 by 1 in size, so it is
    // no drawing. In the last case the height runs from -0.9 to 0.2, which makes 1.1, although no
    // point is more than 0.9 from the start on either axis.
    const Case cases[] = {
        {{}, false, false},
        {{{0, 0}}, false, false},
        {{{0, 0}, {0.4f, 0.4f}}, false, false},
        {{{0, 0}, {0, -0.41f}}, false, true},
        {{{0, 0}, {1, 0}, {1, 1}}, false, true},
        {{{0, 0}, {1.01f, 0}}, true, true},
        {{{0, 0}, {0.2f, -0.9f}, {0.1f, 0.2f}}, true, true},
    };
    for (const Case& c : cases) {
        pencil->Points = c.points;
        EXPECT_EQ(pencil->IsDraw(), c.draw) << c.points.size() << " points";
        EXPECT_EQ(pencil->IsStroke(), c.stroke) << c.points.size() << " points";
    }
}

} // namespace
