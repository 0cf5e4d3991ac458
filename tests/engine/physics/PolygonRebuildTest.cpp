/*
 * Drives a polygon collider whose paths come from a callback, and counts how often the callback
 * runs. The fixture's half is the input, MarkDirty announces that it changed, and the next query
 * that needs the shape pulls in the new paths. Frames alone cause no rebuild.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace eng::test {
namespace {

std::vector<Vector2> Square(float half) { return {{-half, -half}, {half, -half}, {half, half}, {-half, half}}; }

class PolygonRebuildTest : public PhysicsTestWorld {
protected:
    PolygonRebuildTest() {
        mask = Place("Mask", {0, 0})->AddComponent<PolygonCollider2D>();
        // Clearing the paths first lets a half of 0 leave the collider empty instead of keeping
        // its former square. The callback captures this, so it reads half as it is when the
        // rebuild runs.
        mask->SetRebuild([this] {
            ++rebuilds;
            mask->SetPathCount(0);
            if (half > 0) mask->SetPath(0, Square(half));
        });
    }
    PolygonCollider2D* mask = nullptr;
    float half = 1;
    int rebuilds = 0;
};

TEST_F(PolygonRebuildTest, RebuildsOncePerChangeAndOnlyWhenAQueryNeedsIt) {
    Frames(3);
    EXPECT_EQ(rebuilds, 0) << "nobody asked yet";
    EXPECT_TRUE(mask->OverlapPoint({0.9f, 0}));
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(mask->OverlapPoint({-0.9f, 0}));
    EXPECT_EQ(rebuilds, 1) << "clean until marked again";

    for (float h : {0.8f, 0.6f, 0.5f}) {
        half = h;
        mask->MarkDirty();
    }
    Frames(2);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(mask->OverlapPoint({0.9f, 0}));
    EXPECT_TRUE(mask->OverlapPoint({0.45f, 0}));
    EXPECT_EQ(rebuilds, 2) << "many edits, one rebuild";
}

TEST_F(PolygonRebuildTest, OtherCollidersQueriesSeeTheRebuiltShape) {
    // The target spans x 0.85..0.95, inside the mask while half is 1 and clear of it at 0.5. The
    // query is made on the target, yet the mask has to be rebuilt for it.
    BoxCollider2D* target = Box({0.9f, 0}, {0.1f, 0.1f});
    std::vector<Collider2D*> found;
    EXPECT_EQ(target->Overlap({}, found), 1);
    half = 0.5f;
    mask->MarkDirty();
    EXPECT_EQ(target->Overlap({}, found), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), target);
    half = 0;
    mask->MarkDirty();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "nothing left";
}

TEST_F(PolygonRebuildTest, ADisabledMaskWaitsAndAThrowingRebuildIsLogged) {
    mask->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(rebuilds, 0);
    mask->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), mask);
    EXPECT_EQ(rebuilds, 1);

    LogCapture log;
    // Setting a new callback is enough to make the collider rebuild at the next query; MarkDirty
    // is not called here. The callback throws before touching the paths, so the earlier square
    // still answers.
    mask->SetRebuild([] { throw std::runtime_error("mask gone"); });
    EXPECT_TRUE(mask->OverlapPoint({0, 0})) << "the last shape stays";
    EXPECT_TRUE(log.Contains("mask gone"));
}

} // namespace
} // namespace eng::test
