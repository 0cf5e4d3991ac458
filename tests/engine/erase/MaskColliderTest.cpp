/*
 * Checks that the polygon collider of a destructible cover follows its mask, seen through overlap
 * queries on small target boxes and on single points. Stamps change the mask at once, while the
 * collider is rebuilt later, when a query needs it. The tests therefore alternate stamping and
 * querying, and read the rebuild counter to see when the work was done.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "tests/engine/erase/EraseWorld.h"

namespace eng::test {
namespace {

// The cover spans -1 to 1 on both axes, as 200 pixels make 2 units. The 0.1-wide target sits
// inside its upper right quarter, leaving the other quarters free for stamps that must not affect
// it.
class MaskColliderTest : public EraseWorld {
protected:
    MaskColliderTest() {
        cover = Cover({0, 0}, 200, 200);
        target = Target({0.5f, 0.5f});
    }
    DestructibleSprite* cover = nullptr;
    BoxCollider2D* target = nullptr;
};

TEST_F(MaskColliderTest, ARubbedHoleUncoversTheTargetUnderIt) {
    EXPECT_FALSE(Uncovered(*target));
    cover->StampCircle({0.5f, 0.5f}, 0.2f);
    EXPECT_TRUE(Uncovered(*target));

    // A hole in the middle of the cover: the cover all round it still collides.
    EXPECT_FALSE(cover->GetComponent<PolygonCollider2D>()->OverlapPoint({0.5f, 0.5f}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), target);
    // The first four points are 0.3 from the hole's centre, so 0.1 outside its 0.2 radius, one on
    // each side. The last is in the opposite quarter.
    for (Vector2 p : {Vector2{0.5f, 0.8f}, {0.5f, 0.2f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {-0.5f, -0.5f}})
        EXPECT_TRUE(cover->GetComponent<PolygonCollider2D>()->OverlapPoint(p)) << p.x << ", " << p.y;

    cover->Restore();
    EXPECT_FALSE(Uncovered(*target));
    cover->Clear();
    EXPECT_TRUE(Uncovered(*target));
    EXPECT_EQ(Physics2D::OverlapPoint({-0.5f, -0.5f}), nullptr);
}

// A 0.3 square reaches about 0.21 from its centre to each corner. A circle of radius 0.1 leaves
// the corners covered, and one of radius 0.3 clears them.
TEST_F(MaskColliderTest, ATargetStaysCoveredUntilAllOfItIsFree) {
    BoxCollider2D* wide = Target({-0.5f, -0.5f}, {0.3f, 0.3f});
    cover->StampCircle({-0.5f, -0.5f}, 0.1f);
    EXPECT_FALSE(Uncovered(*wide)) << "its corners are still under the cover";
    cover->StampCircle({-0.5f, -0.5f}, 0.3f);
    EXPECT_TRUE(Uncovered(*wide));
    EXPECT_FALSE(Uncovered(*target)) << "the other target was not touched";
}

TEST_F(MaskColliderTest, ItIsRebuiltOnceForManyChangesAndOnlyWhenAQueryNeedsIt) {
    Frames(3);
    EXPECT_EQ(cover->colliderRebuilds(), 0) << "nobody asked yet";
    EXPECT_FALSE(Uncovered(*target));
    EXPECT_EQ(cover->colliderRebuilds(), 1);
    EXPECT_FALSE(Uncovered(*target));
    EXPECT_EQ(cover->colliderRebuilds(), 1) << "unchanged mask, no rebuild";

    // All four circles stay inside the cover and away from the target, so the mask changes four
    // times while the answer of the next query stays the same.
    for (float x : {-0.6f, -0.3f, 0.0f, 0.3f}) cover->StampCircle({x, -0.6f}, 0.1f);
    Frames(2);
    EXPECT_EQ(cover->colliderRebuilds(), 1) << "rubbing alone builds nothing";
    EXPECT_FALSE(Uncovered(*target));
    EXPECT_EQ(cover->colliderRebuilds(), 2) << "four stamps, one rebuild";

    cover->StampCircle({5, 5}, 0.1f);
    EXPECT_FALSE(Uncovered(*target));
    EXPECT_EQ(cover->colliderRebuilds(), 2) << "a stamp that missed changed nothing";
}

TEST_F(MaskColliderTest, ItFollowsATurnedScaledCoverAndItsDrawnSize) {
    Transform* t = cover->transform();
    t->SetPosition({1, 1, 0});
    t->SetRotation(30);
    // Unequal scales with a negative y make the check fail if the mapping from world to pixels
    // ignores the turn, the stretch or the flip.
    t->SetLocalScale({1.5f, -0.75f, 1});
    Vector2 spot{1.3f, 1.2f};
    ASSERT_TRUE(cover->GetComponent<PolygonCollider2D>()->OverlapPoint(spot));
    cover->StampCircle(spot, 0.1f);
    EXPECT_FALSE(cover->GetComponent<PolygonCollider2D>()->OverlapPoint(spot));
    EXPECT_TRUE(cover->GetComponent<PolygonCollider2D>()->OverlapPoint(spot + Vector2{0.2f, 0}));

    // Drawn twice as large, the hole (in pixels) moves out with the picture.
    cover->GetComponent<SpriteRenderer>()->SetSize({4, 4});
    Frames(1);
    // The picture was 2 units wide and is now 4, so a pixel's local position doubles. The spot is
    // (0.3, 0.2) from the cover's centre, which puts the hole at (0.6, 0.4) from it, or world
    // (1.6, 1.4).
    Vector2 moved = t->TransformPoint(t->InverseTransformPoint(Vector3(spot)) * 2).xy();
    EXPECT_FALSE(cover->GetComponent<PolygonCollider2D>()->OverlapPoint(moved));
    EXPECT_TRUE(cover->GetComponent<PolygonCollider2D>()->OverlapPoint(spot));
}

TEST_F(MaskColliderTest, ACoverWithoutAColliderBlocksNothing) {
    // Placed at (3, 3), clear of the fixture's cover, so that nothing else can overlap the target
    // there.
    DestructibleSprite* bare = Cover({3, 3}, Picture(100, 100), false);
    BoxCollider2D* under = Target({3, 3});
    EXPECT_TRUE(Uncovered(*under));
    EXPECT_EQ(bare->colliderRebuilds(), 0);
}

} // namespace
} // namespace eng::test
