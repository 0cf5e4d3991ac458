/*
 * Splits outlines into convex pieces and checks them, first as bare paths and then inside live
 * colliders. The path tests judge the pieces by size, convexity, winding and total area, so apart
 * from two piece counts they do not depend on where the cuts fall. The collider tests give the
 * same L and U to a PolygonCollider2D and probe it with points, distances and overlaps, which
 * would expose a notch that was filled in.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/physics/ConvexDecomposition.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace eng::test {
namespace {

using Path = std::vector<Vector2>;

// L: a 2 x 2 square without its upper-right quarter (the notch 1..2 x 1..2).
const Path LShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// U: a 3 x 3 square with the notch 1..2 x 1..3 cut from the top.
const Path UShape = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// Corners alternate between the two radii, PI / points apart: 5 points give 10 corners, 36 degrees
// from one to the next. The angle grows with i, so the path winds counter-clockwise.
Path Star(int points, float outer, float inner) {
    Path p;
    for (int i = 0; i < 2 * points; ++i) {
        float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

Path RegularPolygon(int n, float r) {
    Path p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

TEST(ConvexDecompositionTest, PiecesAreConvexSmallEnoughAndCoverThePathExactly) {
    struct Row {
        std::string label;
        Path path;
    };
    // Walked backwards, the U has a negative signed area. That is why the area check takes the
    // absolute value for the path, while the pieces themselves must still come out positive.
    Path reversedU(UShape.rbegin(), UShape.rend());
    Path closedL = LShape;
    closedL.push_back(LShape.front());
    // The same L with (2,0) twice and extra points on its bottom and left edges, none of which
    // changes the enclosed area.
    Path noisyL = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}};
    std::vector<Row> rows = {
        {"L", LShape},
        {"U", UShape},
        {"U wound clockwise", reversedU},
        {"L repeating its first point", closedL},
        {"L with duplicate and collinear points", noisyL},
        {"five-pointed star", Star(5, 2, 0.8f)},
        {"convex 20-gon (more corners than Box2D takes)", RegularPolygon(20, 1)},
    };
    for (auto& row : rows) {
        auto pieces = ConvexDecomposition::Split(row.path);
        ASSERT_FALSE(pieces.empty()) << row.label;
        float area = 0;
        for (auto& piece : pieces) {
            EXPECT_LE(piece.size(), static_cast<size_t>(ConvexDecomposition::MaxVertices)) << row.label;
            EXPECT_TRUE(ConvexDecomposition::IsConvex(piece)) << row.label;
            EXPECT_GT(ConvexDecomposition::SignedArea2(piece), 0) << row.label << ": pieces wind counter-clockwise";
            area += ConvexDecomposition::SignedArea2(piece);
        }
        // Pieces neither overlap nor leave gaps, so their areas add up to the path's.
        EXPECT_NEAR(area, std::fabs(ConvexDecomposition::SignedArea2(row.path)), 1e-3f) << row.label;
    }
    // One cut at the inner corner (1,1) is enough for the L. The U has two inner corners, (2,1)
    // and (1,1), and needs three pieces, such as a base and two arms.
    EXPECT_EQ(ConvexDecomposition::Split(LShape).size(), 2u) << "merging leaves the fewest pieces for an L";
    EXPECT_EQ(ConvexDecomposition::Split(UShape).size(), 3u);
}

TEST(ConvexDecompositionTest, DegeneratePathsYieldNothing) {
    // No points, two points, three on a line, one point four times, and a triangle whose NaN
    // coordinate would make every area comparison false.
    std::vector<Path> rows = {
        {},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {1, std::nanf("")}},
    };
    for (auto& path : rows) EXPECT_TRUE(ConvexDecomposition::Split(path).empty()) << path.size() << " points";
}

TEST(ConvexDecompositionTest, SelfCrossingPathStillEndsWithConvexPieces) {
    // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1) and the two halves wind opposite ways,
    // so the signed areas cancel to 0 and there is no total to compare. An empty result passes
    // too.
    Path bowtie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    for (auto& piece : ConvexDecomposition::Split(bowtie)) {
        EXPECT_LE(piece.size(), static_cast<size_t>(ConvexDecomposition::MaxVertices));
        EXPECT_TRUE(ConvexDecomposition::IsConvex(piece));
    }
}

class ConcaveColliderTest : public PhysicsTestWorld {};

TEST_F(ConcaveColliderTest, NotchIsOutsideAndArmsAreInside) {
    struct Row {
        std::string label;
        Path path;
        std::vector<Vector2> inside, outside;
    };
    std::vector<Row> rows = {
        {"L", LShape, {{0.5f, 1.5f}, {1.5f, 0.5f}, {0.5f, 0.5f}, {0.9f, 1.9f}}, {{1.5f, 1.5f}, {1.1f, 1.1f}, {1.9f, 1.9f}}},
        {"U",
         UShape,
         {{0.5f, 2.5f}, {2.5f, 2.5f}, {1.5f, 0.5f}, {0.9f, 2.9f}},
         {{1.5f, 2}, {1.5f, 1.1f}, {1.1f, 2.9f}, {1.9f, 1.5f}}},
    };
    for (auto& row : rows) {
        Restart();
        PolygonCollider2D* poly = Polygon({10, 10}, row.path);
        for (Vector2 p : row.inside) EXPECT_TRUE(poly->OverlapPoint(p + Vector2(10, 10))) << row.label << " at " << p.x << "," << p.y;
        for (Vector2 p : row.outside) EXPECT_FALSE(poly->OverlapPoint(p + Vector2(10, 10))) << row.label << " at " << p.x << "," << p.y;
    }
}

TEST_F(ConcaveColliderTest, ABoxInTheNotchDoesNotOverlapThoughTheBoundsDo) {
    PolygonCollider2D* u = Polygon({0, 0}, UShape);
    BoxCollider2D* inNotch = Box({1.5f, 2}, {0.6f, 0.6f});
    ColliderDistance2D d = u->Distance(*inNotch);
    EXPECT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    EXPECT_NEAR(d.distance, 0.2f, 1e-4f);
    std::vector<Collider2D*> found;
    EXPECT_EQ(u->Overlap({}, found), 0);
    inNotch->SetSize({1.2f, 0.6f});
    EXPECT_TRUE(u->Distance(*inNotch).isOverlapped);
}

TEST_F(ConcaveColliderTest, PathsAddUpAndCanBeEmptiedAndRefilled) {
    PolygonCollider2D* poly = Polygon({0, 0}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Setting path 2 on a collider with one path grows the list to three and leaves path 1 empty.
    poly->SetPath(2, {{5, 0}, {6, 0}, {6, 1}, {5, 1}});
    EXPECT_EQ(poly->pathCount(), 3);
    EXPECT_TRUE(poly->GetPath(1).empty());
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 0.5f}));
    EXPECT_TRUE(poly->OverlapPoint({5.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({3, 0.5f}));

    poly->SetPathCount(0);
    EXPECT_FALSE(poly->OverlapPoint({0.5f, 0.5f}));
    poly->SetPathCount(1);
    poly->SetPath(0, LShape);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    // GetPath returns the outline as it was set, not the convex pieces made from it. An index past
    // the end gives an empty path.
    EXPECT_EQ(poly->GetPath(0), LShape);
    EXPECT_TRUE(poly->GetPath(7).empty());

    LogCapture log;
    poly->SetPath(-1, LShape);
    EXPECT_TRUE(log.Contains("negative"));
    EXPECT_EQ(poly->pathCount(), 1);
}

TEST_F(ConcaveColliderTest, DegenerateAndTinyShapesHaveNoFixturesAndDoNoHarm) {
    PolygonCollider2D* flat = Polygon({0, 0}, {{0, 0}, {1, 0}, {2, 0}});
    BoxCollider2D* zero = Box({0, 0}, {0, 0});
    CircleCollider2D* dot = Circle({0, 0}, 0);
    BoxCollider2D* crumb = Box({0, 0}, {0.001f, 0.001f});
    BoxCollider2D* probe = Box({0, 0});
    std::vector<Collider2D*> found;
    EXPECT_EQ(probe->Overlap({}, found), 0);
    for (Collider2D* c : std::vector<Collider2D*>{flat, zero, dot, crumb}) {
        EXPECT_FALSE(c->OverlapPoint({0, 0}));
        EXPECT_FALSE(c->Distance(*probe).isValid);
    }
    // Here the size is usable and the scale is what removes the shape. Restoring the scale brings
    // the shape back without setting the size again.
    zero->transform()->SetLocalScale({0, 0, 1});
    zero->SetSize({1, 1});
    EXPECT_FALSE(zero->OverlapPoint({0, 0})) << "a collider scaled to nothing is not there";
    zero->transform()->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(zero->OverlapPoint({0, 0}));
}

} // namespace
} // namespace eng::test
