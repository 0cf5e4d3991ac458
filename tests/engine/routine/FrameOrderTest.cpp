/*
 * Records which stage of a frame runs when, by having hooks, component callbacks, routines and a
 * delayed call append their names to one shared list, which is then compared with the expected
 * sequence. Two frames are compared, so that one-time entries can be told from those that repeat.
 * The second test uses the frame-stamped trace of RoutineHost.h instead, to find the frame in
 * which an end-of-frame wait ends.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/routine/RoutineHost.h"

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;

Calls& Order() {
    static Calls order;
    return order;
}

// Never finishes: after its entry it waits again, so it shows up in the second frame too.
Routine EveryFrameEnd() {
    for (;;) {
        co_await EndOfFrame();
        Order().push_back("end-of-frame routine");
    }
}

Routine NextFrameOnce() {
    co_await NextFrame();
    Order().push_back("routine");
}

class Victim : public Behaviour {
public:
    void OnDestroy() override { Order().push_back("OnDestroy"); }
};

// Starts, in its first Update, a routine that waits for the end of the frame, and
// destroys the victim.
class FrameProbe : public RoutineHost {
public:
    Ref<GameObject> victim;
    void Start() override { Order().push_back("Start"); }
    void Update() override {
        Order().push_back("Update");
        // The first-time flag keeps a second routine from starting in frame two, which would
        // double its entry. Destroy only asks for removal here: OnDestroy is logged after the
        // end-of-frame routine.
        if (m_first) StartRoutine(EveryFrameEnd());
        if (m_first && victim) Destroy(victim.Get());
        m_first = false;
    }
    void LateUpdate() override { Order().push_back("LateUpdate"); }
    void Ping() { Order().push_back("delayed call"); }
    static void Describe(TypeBuilder<FrameProbe>& t) { t.Base<RoutineHost>().Method("Ping", &FrameProbe::Ping); }

private:
    bool m_first = true;
};

class FrameOrderTest : public RoutineWorld {
protected:
    // The list is static and outlives each test, so it is emptied here. Invoke finds Ping by name
    // through the registered type.
    FrameOrderTest() {
        Order().clear();
        TypeRegistry::Register<FrameProbe>("FrameProbe");
    }
};

TEST_F(FrameOrderTest, OneFrameRunsItsStagesInTheDocumentedOrder) {
    const std::vector<std::pair<FrameHook, const char*>> hooks{
        {FrameHook::Input, "input"},         {FrameHook::Physics, "physics"}, {FrameHook::Tweens, "tweens"},
        {FrameHook::Animation, "animation"}, {FrameHook::Render, "render"},   {FrameHook::AfterFrame, "after frame"},
    };
    for (auto& [point, label] : hooks) engine->AddHook(point, [l = std::string(label)] { Order().push_back(l); });
    auto* probe = Make("Probe")->AddComponent<FrameProbe>();
    probe->victim = Make("Victim");
    probe->victim->AddComponent<Victim>();
    // Started before the first frame, so its wait ends in that frame, after Update and before the
    // delayed call.
    probe->StartRoutine(NextFrameOnce());
    probe->Invoke("Ping", 0);

    Frames(1);
    EXPECT_EQ(Order(), (Calls{"input", "physics", "Start", "Update", "routine", "delayed call", "tweens", "animation",
                              "LateUpdate", "render", "end-of-frame routine", "OnDestroy", "after frame"}));
    Order().clear();
    Frames(1);
    EXPECT_EQ(Order(), (Calls{"input", "physics", "Update", "tweens", "animation", "LateUpdate", "render",
                              "end-of-frame routine", "after frame"}));
}

TEST_F(FrameOrderTest, EndOfFrameWaitEndsInTheFrameItIsAwaitedIn) {
    struct Row {
        const char* where;
        int framesBefore;
        bool fromAnimators;
        const char* expect;
    };
    // Awaited between frames, the wait ends with the next frame.
    for (auto& row : std::vector<Row>{{"between frames", 0, false, "eof@1"},
                                      {"between later frames", 2, false, "eof@3"},
                                      {"from the animators, after the routine step", 1, true, "eof@2"}}) {
        SCOPED_TRACE(row.where);
        Restart();
        Trace().clear();
        RoutineHost* host = MakeHost();
        Frames(row.framesBefore);
        auto start = [host] {
            // The lambda captures nothing, because a coroutine does not keep its closure alive
            // after the call that created it.
            host->StartRoutine([]() -> Routine {
                co_await EndOfFrame();
                Note("eof");
            }());
        };
        int id = 0;
        if (row.fromAnimators) id = engine->AddHook(FrameHook::Animation, start);
        else start();
        Frames(1);
        // Removed after one frame, or the hook would start another routine in each later frame and
        // add more notes.
        if (id) engine->RemoveHook(id);
        Frames(2);
        EXPECT_EQ(Trace(), (std::vector<std::string>{row.expect}));
    }
}

} // namespace
} // namespace eng::test
