/*
 * Checks the component that turns finger gestures into events. The fixture's listeners store each
 * event in a vector, and the tests then compare the number and the sum of the events with the
 * simulated movement. Movement arrives as one delta per frame, while a swipe arrives once, at the
 * lift, with the whole distance.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/GestureEvents.h"
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

class GestureEventsTest : public TestWorld {
protected:
    GestureEventsTest() {
        RegisterInputTypes();
        events = Make("Gestures")->AddComponent<GestureEvents>();
        events->onWorldDelta.AddListener([this](Vector3 d) { world.push_back(d); });
        events->onDelta.AddListener([this](Vector2 d) { screen.push_back(d); });
        events->onSwipeEnd.AddListener([this](Vector3 d) { swipes.push_back(d); });
        // Lets the component live through one frame before any finger goes down.
        Frames(1);
    }
    static Vector3 Sum(const std::vector<Vector3>& v) {
        Vector3 s;
        for (auto& d : v) s += d;
        return s;
    }
    GestureEvents* events;
    std::vector<Vector3> world, swipes;
    std::vector<Vector2> screen;
};

TEST_F(GestureEventsTest, DeltasAddUpToTheDragAndTheLiftEndsTheSwipe) {
    Drag({0, 0}, {-2, 1}, 0.25f);
    // A drag of 0.25 seconds at 60 frames a second gives 15 moving frames. The press and the lift
    // add no event.
    EXPECT_EQ(world.size(), 15u) << "one event a frame of movement";
    EXPECT_NEAR(Sum(world).x, -2, 1e-4f);
    EXPECT_NEAR(Sum(world).y, 1, 1e-4f);
    EXPECT_EQ(screen.size(), 15u);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(swipes[0].x, -2, 1e-4f);
    EXPECT_NEAR(swipes[0].y, 1, 1e-4f);
}

TEST_F(GestureEventsTest, RequiredFingerCountGatesTheDeltas) {
    events->requiredFingerCount = 2;
    Drag({0, 0}, {1, 0}, 0.1f);
    EXPECT_TRUE(world.empty());
    EXPECT_EQ(swipes.size(), 1u) << "swipe ends are not gated";
    TouchDown(0, {0, 0});
    TouchDown(1, {1, 0});
    TouchMove(1, {2, 0});
    ASSERT_EQ(world.size(), 1u);
    // One finger moved by 1 and the other by 0, and the delta is their average, 0.5. The two
    // touch-downs raised no event.
    EXPECT_NEAR(world[0].x, 0.5f, 1e-4f);
}

TEST_F(GestureEventsTest, IsRegisteredWithItsFields) {
    const TypeInfo* type = TypeRegistry::Find("GestureEvents");
    ASSERT_NE(type, nullptr);
    // The events are looked up as fields too, so scenes can refer to them by name.
    for (const char* field : {"requiredFingerCount", "onDelta", "onWorldDelta", "onSwipeEnd"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
}

} // namespace
} // namespace eng::test
