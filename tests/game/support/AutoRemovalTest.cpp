/*
 * Checks when the two self-removing components take their object away. Each test holds an eng::Ref
 * to the object, which turns null once the object is destroyed, so the tests can ask about it
 * without touching a dead pointer.
 */
#include "engine/core/Time.h"
#include "game/support/AutoDesactive.h"
#include "game/support/AutoDestroy.h"
#include "tests/support/TestWorld.h"

namespace {

using AutoRemovalTest = eng::test::TestWorld;

TEST_F(AutoRemovalTest, AutoDesactiveRunsOnRealTimeWhenAskedEvenWhilePaused) {
    struct Case {
        bool ignoreTimeScale;
        bool goneAfterOneSecondPaused;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        eng::Time::SetTimeScale(0);
        auto* go = Make("Wrong");
        eng::Ref<eng::GameObject> ref(go);
        auto* a = go->AddComponent<AutoDesactive>();
        a->Delay = 0.5f;
        a->IgnoreTimeScale = c.ignoreTimeScale;
        // Delay and IgnoreTimeScale are set before Init, so the countdown starts with this case's
        // values.
        a->Init();
        Seconds(1);
        EXPECT_EQ(!ref, c.goneAfterOneSecondPaused) << c.ignoreTimeScale;
        eng::Time::SetTimeScale(1);
        // The case on game time has counted nothing so far; one second at normal scale covers its
        // 0.5 s delay.
        Seconds(1);
        EXPECT_FALSE(ref);
    }
}

TEST_F(AutoRemovalTest, AutoDesactiveDismissesOnAnimationWordOrWhenSwitchedOffOnlyIfAsked) {
    auto* go = Make("Mark");
    eng::Ref<eng::GameObject> ref(go);
    auto* a = go->AddComponent<AutoDesactive>();
    // Neither dismiss flag has been set yet, so the animation call and the switching off must both
    // leave the object alive.
    a->OnAnimationPlayFinished(1);
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    EXPECT_TRUE(ref);
    a->DismissByAnimEvent = true;
    a->OnAnimationPlayFinished2("x");
    Frames(1);
    EXPECT_FALSE(ref);

    auto* go2 = Make("Mark2");
    eng::Ref<eng::GameObject> ref2(go2);
    go2->AddComponent<AutoDesactive>()->DismissWhenInvisible = true;
    go2->SetActive(false);
    Frames(1);
    EXPECT_FALSE(ref2);
}

TEST_F(AutoRemovalTest, AutoDestroyRemovesItsObjectAfterItsDelayFromStart) {
    auto* go = Make("Puff");
    eng::Ref<eng::GameObject> ref(go);
    go->AddComponent<AutoDestroy>()->delay = 0.3f;
    // 0.25 s is short of the 0.3 s delay, and the further 0.1 s makes 0.35 s, just past it.
    Seconds(0.25f);
    EXPECT_TRUE(ref);
    Seconds(0.1f);
    EXPECT_FALSE(ref);
}

} // namespace
