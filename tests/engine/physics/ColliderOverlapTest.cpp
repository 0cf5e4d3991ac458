/*
 * Checks which colliders overlap which, how filters narrow the answer, and what distance is
 * reported between two colliders. The tests place shapes through the helpers of the physics
 * fixture and query straight away, without running a frame. Results come in the order of creation,
 * which the expected lists rely on, and the queried collider is left out of its own result. Boxes
 * made without a size are one unit square, so two of them side by side touch when their centres
 * are one unit apart.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace eng::test {
namespace {

class ColliderOverlapTest : public PhysicsTestWorld {};

// The ten covers sit at x 0 to 0.9 and y 0.3, so even the last, which spans x 0.4 to 1.4, reaches
// the target's right edge at 0.5. The box at (5, 5) is there to be left out.
TEST_F(ColliderOverlapTest, FixedBufferTakesTheFirstCreatedAndNeverMore) {
    BoxCollider2D* target = Box({0, 0});
    std::vector<Collider2D*> covers;
    for (int i = 0; i < 10; ++i) covers.push_back(Box({0.1f * static_cast<float>(i), 0.3f}));
    Box({5, 5});

    // One slot past the eight handed over shows whether anything writes beyond them.
    Collider2D* const sentinel = target;
    std::array<Collider2D*, 9> buffer;
    buffer.fill(sentinel);
    int count = target->OverlapCollider(ContactFilter2D{}, buffer.data(), 8);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(buffer[8], sentinel);
    EXPECT_EQ(std::vector<Collider2D*>(buffer.begin(), buffer.begin() + 8),
              std::vector<Collider2D*>(covers.begin(), covers.begin() + 8));

    // The list starts with a stale entry, so the comparison with covers fails unless the query
    // clears it first.
    std::vector<Collider2D*> all{sentinel};
    EXPECT_EQ(target->Overlap({}, all), 10);
    EXPECT_EQ(all, covers) << "the list is cleared and holds every overlapping collider but the queried one";

    std::array<Collider2D*, 8> slots{};
    // Disabled colliders do not take up slots: with the first eight off, covers 8 and 9 fill the
    // front of the array.
    for (int i = 0; i < 8; ++i) covers[i]->SetEnabled(false);
    EXPECT_EQ(target->OverlapCollider({}, slots), 2);
    EXPECT_EQ(slots[0], covers[8]);
    // A null buffer or a capacity of zero gives a count of 0 rather than the number of overlaps.
    EXPECT_EQ(target->OverlapCollider({}, nullptr, 8), 0);
    EXPECT_EQ(target->OverlapCollider({}, slots.data(), 0), 0);
}

TEST_F(ColliderOverlapTest, UncoveredOnceTheCoverMovesAway) {
    CircleCollider2D* target = Circle({0, 0}, 0.25f);
    PolygonCollider2D* cover = Polygon({0, 0}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    std::array<Collider2D*, 8> results{};
    EXPECT_EQ(target->OverlapCollider({}, results), 1);
    // The cover reaches one unit to each side, so its left edge is now at 0.3 while the circle
    // ends at 0.25. At 1.25 the two edges meet exactly.
    cover->transform()->SetPosition({1.3f, 0, 0});
    EXPECT_EQ(target->OverlapCollider({}, results), 0) << "0.05 units apart";
    cover->transform()->SetPosition({1.25f, 0, 0});
    EXPECT_EQ(target->OverlapCollider({}, results), 1) << "touching counts as overlapping";
}

TEST_F(ColliderOverlapTest, FilterSelectsByTriggerLayerAndDepth) {
    BoxCollider2D* target = Box({0, 0});
    BoxCollider2D* plain = Box({0.5f, 0});
    BoxCollider2D* trigger = Box({-0.5f, 0});
    trigger->SetIsTrigger(true);
    BoxCollider2D* layered = Box({0, 0.5f});
    layered->gameObject()->SetLayer(5);
    BoxCollider2D* deep = Box({0, -0.5f});
    // Only z changes: the box still overlaps in the plane, and the depth filter alone can tell it
    // apart.
    deep->transform()->SetLocalPosition({0, -0.5f, 10});

    struct Row {
        std::string label;
        ContactFilter2D filter;
        std::vector<Collider2D*> expected;
    };
    // The layer mask has one bit per layer, so 1 << 5 picks layer 5 and its complement all the
    // others. Depth is compared with z: 5 to 20 takes the box at z 10, and -1 to 0 takes those at
    // z 0.
    std::vector<Row> rows = {
        {"empty filter: everything", ContactFilter2D{}, {plain, trigger, layered, deep}},
        {"no triggers", ContactFilter2D{}.NoTriggers(), {plain, layered, deep}},
        {"layer 5 only", ContactFilter2D{}.SetLayerMask(1 << 5), {layered}},
        {"layers but 5", ContactFilter2D{}.SetLayerMask(~(1 << 5)), {plain, trigger, deep}},
        {"depth 5..20", ContactFilter2D{}.SetDepth(5, 20), {deep}},
        {"depth up to 0", ContactFilter2D{}.SetDepth(-1, 0), {plain, trigger, layered}},
    };
    std::vector<Collider2D*> found;
    for (auto& row : rows) {
        target->Overlap(row.filter, found);
        EXPECT_EQ(found, row.expected) << row.label;
    }
}

TEST_F(ColliderOverlapTest, DistanceReportsGapOrOverlap) {
    struct Row {
        std::string label;
        Vector2 otherAt;
        bool circle;
        bool overlapped;
        float distance;
    };
    // The gap is measured between outlines, not centres: boxes 1.5 apart leave 0.5. The circle's
    // centre is 1.41421 from the box corner (0.5, 0.5), less its radius of 0.5. Overlapping or
    // touching pairs report 0, not a depth of penetration.
    std::vector<Row> rows = {
        {"boxes apart", {1.5f, 0}, false, false, 0.5f},
        {"boxes overlapping", {0.8f, 0.2f}, false, true, 0},
        {"boxes touching", {1, 0}, false, true, 0},
        {"box one unit above", {0, 2}, false, false, 1},
        {"circle off the corner", {1.5f, 1.5f}, true, false, 1.41421f - 0.5f},
        {"circle over the edge", {0.9f, 0}, true, true, 0},
    };
    for (auto& row : rows) {
        Restart();
        BoxCollider2D* a = Box({0, 0});
        Collider2D* b = row.circle ? static_cast<Collider2D*>(Circle(row.otherAt, 0.5f)) : Box(row.otherAt);
        ColliderDistance2D d = a->Distance(*b);
        EXPECT_TRUE(d.isValid) << row.label;
        EXPECT_EQ(d.isOverlapped, row.overlapped) << row.label;
        EXPECT_NEAR(d.distance, row.distance, 1e-4f) << row.label;
        EXPECT_EQ(Physics2D::Distance(*b, *a).isOverlapped, row.overlapped) << row.label << " (either way round)";
        // The nearest points are compared with the distance only when there is a gap between the
        // shapes.
        if (!row.overlapped) {
            EXPECT_NEAR(Vector2::Distance(d.pointA, d.pointB), row.distance, 1e-4f) << row.label;
        }
    }
}

TEST_F(ColliderOverlapTest, NearestPointsLieOnEachCollider) {
    BoxCollider2D* a = Box({0, 0});
    BoxCollider2D* b = Box({3, 0.2f});
    ColliderDistance2D d = a->Distance(*b);
    // The facing sides are parallel and share a stretch of y, so many pairs of points are equally
    // near. Only x is determined: 0.5 on a, 2.5 on b, with the normal pointing from a to b.
    EXPECT_NEAR(d.pointA.x, 0.5f, 1e-4f);
    EXPECT_NEAR(d.pointB.x, 2.5f, 1e-4f);
    EXPECT_NEAR(d.normal.x, 1, 1e-4f);
}

TEST_F(ColliderOverlapTest, IgnoredPairsDoNotSeeEachOtherUntilRestored) {
    BoxCollider2D* a = Box({0, 0});
    BoxCollider2D* b = Box({0.5f, 0});
    BoxCollider2D* c = Box({-0.6f, 0});
    // The pairing has no direction: it is set as (a, b), read as (b, a), and hides each from the
    // other. c at -0.6 still overlaps a, but ends at -0.1, short of b, which starts at 0.
    Physics2D::IgnoreCollision(a, b);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, a));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, c));

    std::vector<Collider2D*> found;
    a->Overlap({}, found);
    EXPECT_EQ(found, std::vector<Collider2D*>{c});
    b->Overlap({}, found);
    EXPECT_EQ(found, std::vector<Collider2D*>{}) << "b touches only a";
    EXPECT_TRUE(a->Distance(*b).isOverlapped) << "distance is a measurement and ignores the pairing";

    Physics2D::IgnoreCollision(a, b, false);
    a->Overlap({}, found);
    EXPECT_EQ(found, (std::vector<Collider2D*>{b, c}));
}

TEST_F(ColliderOverlapTest, CollidersOfOneRigidBodyDoNotReportEachOther) {
    GameObject* crate = Place("Crate", {0, 0});
    crate->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* hull = crate->AddComponent<BoxCollider2D>();
    // The lid is a child object without a body of its own, so it belongs to the crate's body. It
    // overlaps the hull but is not reported, while the outsider, which has no body, is.
    BoxCollider2D* lid = Box({0, 0.4f}, {1, 1}, crate->transform());
    BoxCollider2D* outsider = Box({0.6f, 0});
    std::vector<Collider2D*> found;
    hull->Overlap({}, found);
    EXPECT_EQ(found, std::vector<Collider2D*>{outsider});
    EXPECT_EQ(lid->attachedRigidbody(), crate->GetComponent<Rigidbody2D>());
    EXPECT_EQ(outsider->attachedRigidbody(), nullptr);
}

} // namespace
} // namespace eng::test
