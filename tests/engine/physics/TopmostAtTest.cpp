/*
 * Stacks colliders on one spot and checks which of them a press at that point reaches. The order
 * compares sorting layer, then sorting order, then the smaller z, and at last the later creation.
 * A collider without a renderer takes part as layer 0, order 0, and disabled colliders drop out
 * while triggers stay in.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace eng::test {
namespace {

class TopmostAtTest : public PhysicsTestWorld {};

TEST_F(TopmostAtTest, PressGoesToTheTopmostColliderUnderThePoint) {
    struct Candidate {
        bool renderer;
        int layer, order;
        float z;
    };
    struct Row {
        std::string label;
        std::vector<Candidate> candidates;  // in creation order
        // Index into candidates, which also matches made because the boxes are created in the same
        // order.
        int expected;
    };
    std::vector<Row> rows = {
        {"higher sorting layer beats higher order", {{true, 1, 0, 0}, {true, 0, 9, 0}}, 0},
        {"same layer: higher order", {{true, 0, 2, 0}, {true, 0, 3, 0}}, 1},
        {"same sorting: nearer (smaller z)", {{true, 0, 0, -1}, {true, 0, 0, 0}}, 0},
        {"all equal: latest created", {{true, 0, 0, 0}, {true, 0, 0, 0}, {true, 0, 0, 0}}, 2},
        {"no renderer sorts as layer 0 order 0", {{false, 0, 0, 0}, {true, 0, -1, -5}}, 0},
        {"no renderer below a positive order", {{true, 0, 1, 5}, {false, 0, 0, 0}}, 0},
    };
    for (auto& row : rows) {
        Restart();
        std::vector<Collider2D*> made;
        for (auto& c : row.candidates) {
            BoxCollider2D* box = Box({0, 0});
            box->transform()->SetLocalPosition({0, 0, c.z});
            if (c.renderer) {
                auto* r = box->gameObject()->AddComponent<SpriteRenderer>();
                r->SetSortingLayer(c.layer);
                r->SetSortingOrder(c.order);
            }
            made.push_back(box);
        }
        // This box is the last one created but does not contain the point, so it would win the
        // all-equal row if position were ignored.
        Box({5, 0});
        EXPECT_EQ(Physics2D::TopmostAt({0.1f, 0.1f}), made[row.expected]) << row.label;
    }
}

TEST_F(TopmostAtTest, OnlyEnabledCollidersContainingThePointCount) {
    BoxCollider2D* under = Box({0, 0});
    BoxCollider2D* over = Box({0, 0});
    // The order of 10 puts this box above the one without a renderer, which counts as order 0.
    // Once it is disabled, the press falls through to that box.
    over->gameObject()->AddComponent<SpriteRenderer>()->SetSortingOrder(10);
    BoxCollider2D* trigger = Box({2, 0});
    trigger->SetIsTrigger(true);

    EXPECT_EQ(Physics2D::TopmostAt({0, 0}), over);
    over->SetEnabled(false);
    EXPECT_EQ(Physics2D::TopmostAt({0, 0}), under);
    EXPECT_EQ(Physics2D::TopmostAt({2, 0}), trigger) << "triggers take presses";
    EXPECT_EQ(Physics2D::TopmostAt({9, 9}), nullptr);
}

} // namespace
} // namespace eng::test
