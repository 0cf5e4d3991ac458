/*
 * Checks that a TweenAnimation component turns its authored fields into a running tween once its
 * object starts. For each row the test adds the component to a new object, fills in the fields,
 * runs past the duration and compares the whole local transform, so a change to the wrong property
 * fails too.
 */
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenTypes.h"
#include "tests/engine/tween/TweenWorld.h"

namespace eng::test {
namespace {

using TweenAnimationTest = TweenWorld;

TEST_F(TweenAnimationTest, AnAuthoredTweenPlaysWhenItsObjectStarts) {
    RegisterTweenTypes();
    struct Case {
        TweenAnimationType type;
        Vector3 end;
        bool relative;
        Vector3 position, scale;
        float rotation;
    };
    // Objects start at (1, 0, 0). The relative move adds its end value to that, giving (3, 1, 0).
    const Case cases[] = {
        {TweenAnimationType::Scale, {2, 3, 1}, false, {1, 0, 0}, {2, 3, 1}, 0},
        {TweenAnimationType::LocalMove, {2, 1, 0}, true, {3, 1, 0}, {1, 1, 1}, 0},
        {TweenAnimationType::Rotate, {0, 0, 90}, false, {1, 0, 0}, {1, 1, 1}, 90},
    };
    for (auto& c : cases) {
        Transform* t = MakeTransform("Pic", {1, 0, 0});
        auto* anim = t->gameObject()->AddComponent<TweenAnimation>();
        // The fields are set before time advances.
        anim->animationType = c.type;
        anim->endValue = c.end;
        anim->relative = c.relative;
        anim->duration = 0.5f;
        anim->ease = Ease::Linear;
        Seconds(0.6f);
        EXPECT_EQ(t->localPosition(), c.position);
        EXPECT_EQ(t->localScale(), c.scale);
        EXPECT_FLOAT_EQ(t->localRotation(), c.rotation);
    }
}

} // namespace
} // namespace eng::test
