/*
 * Checks when Destroy takes effect, what it takes along and which callbacks it causes. Destroy
 * only files a request; the engine carries it out at the end of a frame, after rendering, so the
 * tests call it, step frames and then look at weak Ref handles and at the call log of
 * LifecycleRecorder. That log is static, so tests that compare it clear it after the setup frames.
 * Delays, repeated requests, requests made inside OnDestroy and the refusal to destroy a Transform
 * are covered as well.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;

// Destroys its target from Update, so the request comes from inside the frame.
class Destroyer : public Behaviour {
public:
    Ref<Object> target;
    void Update() override {
        if (target) Destroy(target.Get());
        // Clearing the target makes this a single request, not one per frame.
        target = nullptr;
    }
};

// Destroys another object from its own OnDestroy.
class Chain : public LifecycleRecorder {
public:
    Ref<GameObject> next;
    void OnDestroy() override {
        // Records its own call before it asks for the next one, so the log shows the chain in
        // order.
        LifecycleRecorder::OnDestroy();
        if (next) Destroy(next.Get());
    }
};

class Bystander : public Behaviour {};

class DestroyTest : public TestWorld {
protected:
    // With false, Update and LateUpdate stay out of the log, so the expected lists hold only the
    // one-time and state-change callbacks.
    DestroyTest() { LifecycleRecorder::Reset(false); }
    Calls& calls() { return LifecycleRecorder::Calls(); }
};

TEST_F(DestroyTest, DestroyRunsAtTheEndOfTheFrameAndTakesTheSubtree) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root->transform());
    GameObject* grand = Make("Grand", child->transform());
    GameObject* keep = Make("Keep");
    for (GameObject* o : {root, child, grand, keep}) o->AddComponent<LifecycleRecorder>();
    Ref<GameObject> rootRef(root), grandRef(grand);
    Ref<LifecycleRecorder> grandRecorder(grand->GetComponent<LifecycleRecorder>());
    Ref<Transform> childTransform(child->transform());
    auto* destroyer = Make("D")->AddComponent<Destroyer>();
    // The two hooks bracket the destruction: the object must still be there when the frame renders
    // and be gone once the frame is over.
    engine->AddHook(FrameHook::Render, [&] { calls().push_back(rootRef ? "render: alive" : "render: gone"); });
    engine->AddHook(FrameHook::AfterFrame, [&] { calls().push_back(rootRef ? "after: alive" : "after: gone"); });
    Frames(1);
    calls().clear();
    destroyer->target = root;

    Frames(1);
    // The whole subtree is disabled first, parent before child, and only then does the OnDestroy
    // pass begin. No object in it gets OnDestroy while another is still enabled.
    EXPECT_EQ(calls(), (Calls{"render: alive", "Root.OnDisable", "Child.OnDisable", "Grand.OnDisable", "Root.OnDestroy",
                              "Child.OnDestroy", "Grand.OnDestroy", "after: gone"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(grandRef);
    EXPECT_FALSE(grandRecorder);
    EXPECT_FALSE(childTransform);
    EXPECT_TRUE(rootRef == nullptr);
    EXPECT_EQ(rootRef.Get(), nullptr);
    // A dead Ref compares equal to null and Get returns null, but going through it with the arrow
    // throws.
    EXPECT_THROW(rootRef->name(), NullRefError);
    EXPECT_EQ(GameObject::Find("Grand"), nullptr);
    EXPECT_EQ(engine->activeScene().roots(), (std::vector<GameObject*>{keep, GameObject::Find("D")}));
    // Five objects were made and three went with Root, which leaves Keep and D.
    EXPECT_EQ(engine->activeScene().objectCount(), 2);
}

TEST_F(DestroyTest, DelayIsCountedInGameTime) {
    struct Row {
        const char* name;
        float delay;
        float timeScale;
        float seconds;
        bool alive;
    };
    // What counts is seconds times time scale against the delay: 0.9 x 0.5 = 0.45 is short of 0.5,
    // 1.1 x 0.5 = 0.55 is past it, and 0.3 x 2 = 0.6 is past it too. A scale of 0 holds the
    // request for as long as it lasts.
    const std::vector<Row> rows{
        {"no delay, next frame", 0, 1, 1.0f / 60, false},
        {"before the delay", 0.5f, 1, 0.45f, true},
        {"after the delay", 0.5f, 1, 0.55f, false},
        {"paused clock holds it", 0.5f, 0, 5, true},
        {"slow clock, not yet", 0.5f, 0.5f, 0.9f, true},
        {"slow clock, due", 0.5f, 0.5f, 1.1f, false},
        {"fast clock, due", 0.5f, 2, 0.3f, false},
        {"negative delay is none", -3, 1, 1.0f / 60, false},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Time::SetTimeScale(row.timeScale);
        Ref<GameObject> go(Make("Doomed"));
        Destroy(go.Get(), row.delay);
        EXPECT_TRUE(go) << "destroyed inside the call";
        Seconds(row.seconds);
        EXPECT_EQ(static_cast<bool>(go), row.alive);
    }
}

TEST_F(DestroyTest, CallbacksDependOnWhatTheDestroyedThingHadReached) {
    struct Row {
        const char* state;
        Calls expect;
    };
    // OnDisable comes only if the component was enabled on an active object at that moment, and
    // OnDestroy only if its Awake had run. Something that never woke up goes without a call.
    const std::vector<Row> rows{
        {"active and enabled", {"X.OnDisable", "X.OnDestroy"}},
        {"component disabled", {"X.OnDestroy"}},
        {"object deactivated after Awake", {"X.OnDestroy"}},
        {"never active", {}},
    };
    for (bool wholeObject : {false, true}) {
        for (auto& row : rows) {
            SCOPED_TRACE(std::string(wholeObject ? "object, " : "component, ") + row.state);
            Restart();
            GameObject* go = Make("X");
            // This has to come before AddComponent, or Awake would run. The deactivation further
            // down comes after it for the opposite reason.
            if (row.state == std::string("never active")) go->SetActive(false);
            auto* r = go->AddComponent<LifecycleRecorder>();
            auto* other = go->AddComponent<Bystander>();
            if (row.state == std::string("component disabled")) r->SetEnabled(false);
            if (row.state == std::string("object deactivated after Awake")) go->SetActive(false);
            Ref<GameObject> goRef(go);
            Ref<LifecycleRecorder> rRef(r);
            Ref<Bystander> otherRef(other);
            Frames(1);
            calls().clear();

            // The cast gives both branches a common type; a GameObject pointer and a recorder
            // pointer have none of their own.
            Destroy(wholeObject ? static_cast<Object*>(go) : r);
            Frames(1);
            EXPECT_EQ(calls(), row.expect);
            EXPECT_FALSE(rRef);
            EXPECT_EQ(static_cast<bool>(goRef), !wholeObject);
            EXPECT_EQ(static_cast<bool>(otherRef), !wholeObject);
            if (!wholeObject) {
                EXPECT_EQ(goRef->GetComponent<LifecycleRecorder>(), nullptr);
                EXPECT_EQ(goRef->GetComponent<Bystander>(), otherRef.Get());
                // The Transform and the Bystander remain.
                EXPECT_EQ(goRef->components().size(), 2u);
            }
        }
    }
}

TEST_F(DestroyTest, RepeatedAndOverlappingDestroysAreHarmless) {
    struct Row {
        const char* name;
        bool childFirst;
        float secondDelay;
    };
    // In the last row the parent is already due this frame when the 0.5 second request arrives;
    // the later request must not postpone the earlier one.
    for (auto& row : std::vector<Row>{{"parent, then child", false, 0}, {"child, then parent", true, 0},
                                      {"twice, later one delayed", false, 0.5f}}) {
        SCOPED_TRACE(row.name);
        Restart();
        GameObject* parent = Make("P");
        GameObject* child = Make("C", parent->transform());
        parent->AddComponent<LifecycleRecorder>();
        child->AddComponent<LifecycleRecorder>();
        Ref<GameObject> parentRef(parent);
        calls().clear();
        Destroy(row.childFirst ? child : parent);
        Destroy(parent, row.secondDelay);
        Destroy(parent);
        Frames(1);
        // The Ref is dead by now, so this passes null to Destroy, which has to accept it.
        Destroy(parentRef.Get());
        // Runs past the 0.5 second delay, so a leftover request would come due here and show up as
        // a second OnDestroy.
        Seconds(1);
        EXPECT_FALSE(parentRef);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "P.OnDestroy"), 1);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "C.OnDestroy"), 1);
        EXPECT_EQ(engine->activeScene().objectCount(), 0);
    }
}

TEST_F(DestroyTest, OnDestroyMayDestroyMoreInTheSameFrame) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    GameObject* c = Make("C");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>()->next = c;
    c->AddComponent<Chain>();
    Ref<GameObject> cRef(c);
    Frames(1);
    calls().clear();
    Destroy(a);
    // One frame is enough for all three: requests made during the destruction pass are handled in
    // that same pass. C has no next object, which ends the chain.
    Frames(1);
    EXPECT_EQ(calls(), (Calls{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(cRef);
}

TEST_F(DestroyTest, TransformCannotBeDestroyedAlone) {
    LogCapture log;
    GameObject* go = Make("Solid");
    Transform* t = go->transform();
    Make("Kid", t);
    Destroy(t);
    // Steps a frame to show that the request was refused outright and not just put off.
    Frames(1);
    EXPECT_TRUE(log.Contains("A Transform cannot be destroyed; destroy its game object instead ('Solid')"));
    EXPECT_EQ(go->transform(), t);
    EXPECT_EQ(t->childCount(), 1);
}

} // namespace
} // namespace eng::test
