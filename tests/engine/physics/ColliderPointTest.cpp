/*
 * Checks point, circle and ray queries against colliders in world space. Each shape is described
 * by points just inside and just outside its outline after offset, rotation and parent scale have
 * been applied. Further tests change transforms, sizes and enabled states and query again at once,
 * since queries must reflect the current state without a frame in between. Destruction is the
 * exception: the collider can still be found until the frame ends. Where several colliders match,
 * depth decides the order first and creation second.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace eng::test {
namespace {

class ColliderPointTest : public PhysicsTestWorld {};

TEST_F(ColliderPointTest, EachKindContainsExactlyItsWorldShape) {
    struct Row {
        std::string label;
        // A function rather than a collider, because Restart throws the world away before each row
        // and the shape has to be built in the new one.
        std::function<Collider2D*()> make;
        std::vector<Vector2> inside, outside;
    };
    std::vector<Row> rows = {
        {"box", [&] { return Box({3, 0}, {2, 1}); }, {{3.9f, 0.4f}, {2.1f, -0.4f}}, {{4.1f, 0}, {3, 0.6f}}},
        {"box with offset",
         [&] {
             auto* b = Box({0, 0});
             // The offset moves the shape and not the object, so the box covers x 0.5 to 1.5 and
             // no longer contains most of the area left of its origin.
             b->SetOffset({1, 0});
             return b;
         },
         {{1.4f, 0}, {0.6f, 0.4f}},
         {{0.4f, 0}, {1.6f, 0}}},
        {"rotated box",
         [&] {
             auto* b = Box({0, 0}, {2, 0.5f});
             // A quarter turn swaps the extents: 2 by 0.5 becomes 0.5 wide and 2 high, so (0, 0.9)
             // is inside and (0.9, 0) is not.
             b->transform()->SetLocalRotation(90);
             return b;
         },
         {{0, 0.9f}, {0.2f, -0.9f}},
         {{0.9f, 0}, {0, 1.1f}}},
        // Parent at (10, 0), scale (2, 1), turned 90 degrees: the child's unit box at local
        // (1, 0) covers x 9.5..10.5, y 1..3 in the world.
        {"box under a scaled, rotated parent",
         [&] {
             GameObject* parent = Place("Parent", {10, 0});
             parent->transform()->SetLocalScale({2, 1, 1});
             parent->transform()->SetLocalRotation(90);
             return Box({1, 0}, {1, 1}, parent->transform());
         },
         {{10.4f, 2.9f}, {9.6f, 1.1f}},
         {{10.6f, 2}, {10, 3.1f}, {10, 0.9f}}},
        // A rotated child under a non-uniformly scaled parent is a rhombus with corners
        // (+-1.414, 0) and (0, +-0.707).
        {"box skewed by its parent",
         [&] {
             GameObject* parent = Place("Parent", {0, 0});
             parent->transform()->SetLocalScale({2, 1, 1});
             auto* b = Box({0, 0}, {1, 1}, parent->transform());
             // The point (0.8, 0.4) tells the rhombus from its bounding box: 0.8 / 1.414 + 0.4 /
             // 0.707 is about 1.13, over 1 and so outside, though both coordinates are within the
             // extents. For (0.7, 0.3) the sum is about 0.92.
             b->transform()->SetLocalRotation(45);
             return b;
         },
         {{1.3f, 0}, {0, 0.65f}, {0.7f, 0.3f}},
         {{0.8f, 0.4f}, {1.5f, 0}, {0, 0.75f}}},
        {"circle under a non-uniform scale takes the larger axis",
         [&] {
             GameObject* parent = Place("Parent", {0, 0});
             // The circle stays a circle instead of becoming an ellipse: its radius is 0.5 * 3 =
             // 1.5 in both directions. (1.1, 1.1) is about 1.56 from the centre and so just
             // outside.
             parent->transform()->SetLocalScale({3, 1, 1});
             return Circle({0, 0}, 0.5f, parent->transform());
         },
         {{1.4f, 0}, {0, 1.4f}},
         {{1.6f, 0}, {0, 1.6f}, {1.1f, 1.1f}}},
        {"circle offset under a rotated parent",
         [&] {
             GameObject* parent = Place("Parent", {0, 0});
             parent->transform()->SetLocalRotation(90);
             auto* c = Circle({0, 0}, 0.5f, parent->transform());
             // The offset turns with the parent, which puts the centre at (0, 0.5). (0.5, 0) is
             // then about 0.71 away, beyond the radius of 0.5.
             c->SetOffset({0.5f, 0});
             return c;
         },
         {{0, 0.9f}, {0.3f, 0.5f}},
         {{0.5f, 0}, {0, -0.1f}}},
        {"polygon mirrored by its parent",
         [&] {
             GameObject* parent = Place("Parent", {0, 0});
             // A negative scale reverses the winding of the vertices, and the shape must still be
             // solid. The triangle now has its corners at (0, 0), (-1, 0) and (0, 1), so (-0.6,
             // 0.6) lies past the slanted side.
             parent->transform()->SetLocalScale({-1, 1, 1});
             return Polygon({0, 0}, {{0, 0}, {1, 0}, {0, 1}}, parent->transform());
         },
         {{-0.2f, 0.2f}},
         {{0.2f, 0.2f}, {-0.6f, 0.6f}}},
    };
    for (auto& row : rows) {
        Restart();
        Collider2D* c = row.make();
        for (Vector2 p : row.inside) EXPECT_TRUE(c->OverlapPoint(p)) << row.label << " at " << p.x << "," << p.y;
        for (Vector2 p : row.outside) EXPECT_FALSE(c->OverlapPoint(p)) << row.label << " at " << p.x << "," << p.y;
        if (!row.inside.empty()) {
            // The query on the whole world must find the same collider as the question put to the
            // collider itself. The first inside point is enough for that.
            EXPECT_EQ(Physics2D::OverlapPoint(row.inside[0]), c) << row.label;
        }
    }
}

TEST_F(ColliderPointTest, QueriesSeeMovesAndEditsWithoutAFrame) {
    GameObject* parent = Place("Parent", {0, 0});
    BoxCollider2D* box = Box({0, 0}, {1, 1}, parent->transform());
    ASSERT_TRUE(box->OverlapPoint({0, 0}));

    box->transform()->SetPosition({5, 0, 0});
    EXPECT_TRUE(box->OverlapPoint({5, 0}));
    EXPECT_FALSE(box->OverlapPoint({0, 0}));

    // The child goes along with its parent: its world position of (5, 0) becomes (5, 3) although
    // nothing was set on the box.
    parent->transform()->SetLocalPosition({0, 3, 0});
    EXPECT_TRUE(box->OverlapPoint({5, 3}));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), box);

    box->SetSize({4, 1});
    EXPECT_TRUE(box->OverlapPoint({6.9f, 3}));
    // The scale acts on the child's offset as well as on its size: the centre goes from 5 to 2.5
    // and the half width from 2 to 1, which gives x 1.5 to 3.5.
    parent->transform()->SetLocalScale({0.5f, 1, 1});
    EXPECT_FALSE(box->OverlapPoint({3.6f, 3})) << "parent scale shrinks the box around the parent's origin";
    EXPECT_TRUE(box->OverlapPoint({3.4f, 3}));
    EXPECT_NEAR(box->bounds().xMin(), 1.5f, 1e-4f);
    EXPECT_NEAR(box->bounds().xMax(), 3.5f, 1e-4f);
}

TEST_F(ColliderPointTest, DisabledOrInactiveCollidersAreInvisibleUntilBack) {
    BoxCollider2D* box = Box({0, 0});
    BoxCollider2D* other = Box({0.5f, 0});
    GameObject* holder = box->gameObject();

    struct Switch {
        const char* label;
        std::function<void(bool)> set;
    };
    // Switching off the component or its whole object must have the same effect, so both go
    // through the same checks.
    std::vector<Switch> switches = {
        {"component disabled", [&](bool on) { box->SetEnabled(on); }},
        {"object inactive", [&](bool on) { holder->SetActive(on); }},
    };
    std::vector<Collider2D*> found;
    for (auto& s : switches) {
        s.set(false);
        EXPECT_FALSE(box->OverlapPoint({0, 0})) << s.label;
        // The point lies in box only, as other begins at x 0, so nothing else can answer in its
        // place.
        EXPECT_EQ(Physics2D::OverlapPoint({-0.2f, 0}), nullptr) << s.label;
        EXPECT_EQ(other->Overlap({}, found), 0) << s.label;
        // Distance has no meaning with a collider that is off, and isValid says so whichever of
        // the two is asked.
        EXPECT_FALSE(box->Distance(*other).isValid) << s.label;
        EXPECT_FALSE(other->Distance(*box).isValid) << s.label;
        EXPECT_EQ(box->bounds().size(), Vector2(0, 0)) << s.label;
        s.set(true);
        EXPECT_TRUE(box->OverlapPoint({0, 0})) << s.label;
        EXPECT_EQ(other->Overlap({}, found), 1) << s.label;
    }
}

TEST_F(ColliderPointTest, DestroyedCollidersLeaveTheWorld) {
    BoxCollider2D* box = Box({0, 0});
    // The Ref turns false once the object is gone, so it can be tested after the frame, when a
    // plain pointer would dangle.
    Ref<GameObject> go(box->gameObject());
    Destroy(box->gameObject());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(go);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

TEST_F(ColliderPointTest, OverlapPointAllListsNearestFirstThenByCreation) {
    BoxCollider2D* back = Box({0, 0});
    back->transform()->SetLocalPosition({0, 0, 5});
    BoxCollider2D* first = Box({0, 0});
    BoxCollider2D* second = Box({0.2f, 0});
    BoxCollider2D* front = Box({0, 0});
    front->transform()->SetLocalPosition({0, 0, -1});
    Box({3, 0});
    // Smaller z counts as nearer: front at -1 leads although it was created after the others that
    // match, and back at 5 comes last although it was created first. Both boxes at z 0 keep their
    // order of creation. The one at (3, 0) does not cover the point.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0}), (std::vector<Collider2D*>{front, first, second, back}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0}), front);
}

TEST_F(ColliderPointTest, CircleQueriesAndRaysFindTheColliderTheyMeet) {
    BoxCollider2D* near = Box({2, 0});
    BoxCollider2D* far = Box({5, 0});
    // The near box begins at x 1.5, so a radius of 1.4 falls short and 1.6 reaches it. The circle
    // at 3.5 is one unit from both boxes, so 1.1 finds both.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.4f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.6f), near);
    EXPECT_EQ(Physics2D::OverlapCircleAll({3.5f, 0}, 1.1f), (std::vector<Collider2D*>{near, far}));

    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    // The normal points away from the surface that was hit, back towards the ray's origin.
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // The optional last argument limits the length of the ray, and 1.4 ends before the side at
    // 1.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0})) << "a ray without direction meets nothing";
    near->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, far);
}

} // namespace
} // namespace eng::test
