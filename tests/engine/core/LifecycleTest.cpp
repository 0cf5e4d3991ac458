/*
 * Pins down which lifecycle callbacks a component gets, and in what order, as its object is
 * created, activated, disabled, moved in the tree or built inside a ConstructionScope. Most cases
 * are lists of steps: Run performs an action and compares the recorder's log with the calls
 * expected from that action alone. The log is static and the steps of a scenario share the same
 * objects, so steps depend on the ones before them, while Restart separates one scenario from the
 * next. Spawning in mid-frame and callbacks that throw are tested too.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;

class SelfDisabling : public LifecycleRecorder {
public:
    void Awake() override {
        LifecycleRecorder::Awake();
        // Turning itself off here comes before OnEnable would run, so the log holds Awake alone,
        // with neither OnEnable nor OnDisable.
        SetEnabled(false);
    }
};

// Creates an object "Spawned" with a recorder from inside the named callback, once.
class Spawner : public Behaviour {
public:
    std::string when;
    void Start() override { SpawnIn("Start"); }
    void Update() override { SpawnIn("Update"); }
    void LateUpdate() override { SpawnIn("LateUpdate"); }

private:
    void SpawnIn(const char* now) {
        // Update and LateUpdate come back each frame, so without the flag there would be a new
        // object per frame.
        if (m_done || when != now) return;
        m_done = true;
        GameObject::Create("Spawned")->AddComponent<LifecycleRecorder>();
    }
    bool m_done = false;
};

class Thrower : public Behaviour {
public:
    void Awake() override { throw std::runtime_error("boom"); }
    void Start() override { throw std::runtime_error("boom"); }
    void Update() override { throw std::runtime_error("boom"); }
};

struct Step {
    const char* what;
    std::function<void()> act;
    Calls expect;
};

class LifecycleTest : public TestWorld {
protected:
    LifecycleTest() {
        LifecycleRecorder::Reset();
        // The name given here is the one the error log prints for a failing callback.
        TypeRegistry::Register<Thrower>("LifecycleThrower");
    }
    void Run(const std::vector<Step>& steps) {
        for (auto& step : steps) {
            // Clearing first means a step answers only for its own calls; an empty expected list
            // asserts that nothing ran.
            LifecycleRecorder::Calls().clear();
            step.act();
            EXPECT_EQ(LifecycleRecorder::Calls(), step.expect) << "step: " << step.what;
        }
    }
};

TEST_F(LifecycleTest, CallbacksFollowCreationActivationAndEnabling) {
    // The lambdas capture these by reference and the first step of a scenario assigns them. The
    // table can therefore be built before any object exists.
    GameObject* a = nullptr;
    LifecycleRecorder* r = nullptr;
    auto frame = [this] { Frames(1); };
    const Calls firstFrame{"A.Start", "A.Update", "A.LateUpdate"};
    const Calls laterFrame{"A.Update", "A.LateUpdate"};
    struct Scenario {
        const char* name;
        std::vector<Step> steps;
    };
    // Awake needs only an active object and runs even for a disabled component; OnEnable needs
    // both to be on. Start waits for the first frame in which the component is enabled and then
    // does not come again, which is why the last scenario ends with laterFrame and not firstFrame.
    const std::vector<Scenario> scenarios{
        {"added to an active object",
         {{"add", [&] { a = Make("A"), a->AddComponent<LifecycleRecorder>(); }, {"A.Awake", "A.OnEnable"}},
          {"frame 1", frame, firstFrame},
          {"frame 2", frame, laterFrame}}},
        {"added to an inactive object",
         {{"add", [&] { a = Make("A"), a->SetActive(false), a->AddComponent<LifecycleRecorder>(); }, {}},
          {"frame while inactive", frame, {}},
          {"activate", [&] { a->SetActive(true); }, {"A.Awake", "A.OnEnable"}},
          {"frame", frame, firstFrame}}},
        {"disabled before its object is activated",
         {{"add", [&] { a = Make("A"), a->SetActive(false), r = a->AddComponent<LifecycleRecorder>(), r->SetEnabled(false); }, {}},
          {"activate", [&] { a->SetActive(true); }, {"A.Awake"}},
          {"frame while disabled", frame, {}},
          {"enable", [&] { r->SetEnabled(true); }, {"A.OnEnable"}},
          {"frame", frame, firstFrame}}},
        {"disables itself in Awake",
         {{"add", [&] { a = Make("A"), a->AddComponent<SelfDisabling>(); }, {"A.Awake"}},
          {"frames", [&] { Frames(2); }, {}}}},
        {"disabled before its first frame",
         {{"add", [&] { a = Make("A"), r = a->AddComponent<LifecycleRecorder>(); }, {"A.Awake", "A.OnEnable"}},
          {"disable", [&] { r->SetEnabled(false); }, {"A.OnDisable"}},
          {"frame while disabled", frame, {}},
          {"enable", [&] { r->SetEnabled(true); }, {"A.OnEnable"}},
          {"frame", frame, firstFrame}}},
        {"built inside a construction scope",
         {{"build",
           [&] {
               // While the scope is open, adding a component triggers no callbacks. Its end does
               // not wake the tree either: a frame passes without calls until Activate runs Awake
               // and OnEnable object by object, leaving out the inactive Off.
               ConstructionScope scope;
               a = Make("A");
               a->AddComponent<LifecycleRecorder>();
               Make("A1", a->transform())->AddComponent<LifecycleRecorder>();
               GameObject* off = Make("Off", a->transform());
               off->SetActive(false);
               off->AddComponent<LifecycleRecorder>();
           },
           {}},
          {"frame before activation", frame, {}},
          {"activate the tree", [&] { ConstructionScope::Activate(a); },
           {"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable"}},
          {"frame", frame, {"A.Start", "A1.Start", "A.Update", "A1.Update", "A.LateUpdate", "A1.LateUpdate"}},
          {"the inactive part wakes when activated", [&] { a->transform()->Find("Off")->gameObject()->SetActive(true); },
           {"Off.Awake", "Off.OnEnable"}}}},
        {"deactivated and activated again after starting",
         {{"add and start", [&] { a = Make("A"), a->AddComponent<LifecycleRecorder>(), Frames(1); },
           {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
          {"deactivate", [&] { a->SetActive(false); }, {"A.OnDisable"}},
          {"deactivate again", [&] { a->SetActive(false); }, {}},
          {"activate", [&] { a->SetActive(true); }, {"A.OnEnable"}},
          {"frame", frame, laterFrame}}},
    };
    for (auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        Restart();
        Run(s.steps);
    }
}

TEST_F(LifecycleTest, ComponentCreatedDuringAFrameStartsOnTheNext) {
    for (const char* when : {"Start", "Update", "LateUpdate"}) {
        SCOPED_TRACE(when);
        Restart();
        // Setting the field after AddComponent is early enough, because the spawner reads it only
        // in callbacks that a frame runs.
        Make("S")->AddComponent<Spawner>()->when = when;
        // Awake and OnEnable run at once inside AddComponent, but Start and the updates wait for
        // the next frame. That holds even for an object made in Start, before that frame's Update
        // phase.
        Run({{"frame it is created in", [&] { Frames(1); }, {"Spawned.Awake", "Spawned.OnEnable"}},
             {"next frame", [&] { Frames(1); }, {"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"}}});
    }
}

TEST_F(LifecycleTest, ActivationPropagatesThroughTheTreeInDepthFirstOrder) {
    // Drops Update and LateUpdate from the log but keeps Start, which a later step expects.
    LifecycleRecorder::logFrames = false;
    GameObject* root = Make("Root");
    GameObject* a = Make("A", root->transform());
    GameObject* a1 = Make("A1", a->transform());
    GameObject* b = Make("B", root->transform());
    b->SetActive(false);
    for (GameObject* o : {root, a, a1, b}) o->AddComponent<LifecycleRecorder>();
    // Uses up Start for the three active objects, so that B's is the only one left to appear.
    Frames(1);

    // A call is logged only when an object's state in the hierarchy really changes. Turning A off
    // under the inactive Root logs nothing, yet it is remembered: Root coming back wakes only
    // itself, and A1 follows once A is turned on. Reparenting works the same way, with A1 disabled
    // by moving under the inactive B and enabled again by moving back.
    Run({
        {"deactivate the root", [&] { root->SetActive(false); }, {"Root.OnDisable", "A.OnDisable", "A1.OnDisable"}},
        {"deactivate a child under an inactive root", [&] { a->SetActive(false); }, {}},
        {"activate the root", [&] { root->SetActive(true); }, {"Root.OnEnable"}},
        {"activate the child", [&] { a->SetActive(true); }, {"A.OnEnable", "A1.OnEnable"}},
        {"activate a never-active child", [&] { b->SetActive(true); }, {"B.Awake", "B.OnEnable"}},
        {"its first frame", [&] { Frames(1); }, {"B.Start"}},
        {"move under an inactive parent", [&] { b->SetActive(false), a1->transform()->SetParent(b->transform()); },
         {"B.OnDisable", "A1.OnDisable"}},
        {"move back to an active parent", [&] { a1->transform()->SetParent(root->transform()); }, {"A1.OnEnable"}},
    });
    EXPECT_TRUE(a1->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(LifecycleTest, FaultyCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    // Created before the recorder, so its exceptions come up ahead of N's callbacks in the same
    // frame.
    Make("T")->AddComponent<Thrower>();
    Make("N")->AddComponent<LifecycleRecorder>();
    Frames(2);
    for (const char* what : {"Awake", "Start", "Update"})
        EXPECT_TRUE(log.Contains(std::string(what) + " on 'T' (LifecycleThrower): boom")) << what;
    // Two frames give two messages: a throw, even one from Awake, does not switch the component
    // off.
    EXPECT_EQ(log.Count("Update on 'T'"), 2);
    EXPECT_EQ(LifecycleRecorder::Calls(),
              (Calls{"N.Awake", "N.OnEnable", "N.Start", "N.Update", "N.LateUpdate", "N.Update", "N.LateUpdate"}));
}

} // namespace
} // namespace eng::test
