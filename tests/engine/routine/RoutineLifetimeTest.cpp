/*
 * Checks what ends a routine: stopping it by handle or name, deactivating or destroying its host,
 * or an action the routine takes on its own host. Routines note their steps in the shared trace,
 * so the main test acts on a small world, clears the trace, runs frames and reads which routines
 * still note. Disabling the component is the exception, as it leaves routines running. The later
 * tests also ask the scheduler for its count, to see that nothing is left behind.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/engine/routine/RoutineHost.h"

namespace eng::test {
namespace {

using Steps = std::vector<std::string>;

// Letters of the tickers that noted a step since the trace was last cleared.
std::string Running() {
    // The set drops repeats and sorts, so the result reads "abcd" whatever order the tickers ran
    // in. Only the first character is taken, so tags have to be single letters: "a3@4" gives a.
    std::set<char> tags;
    for (auto& t : Trace()) tags.insert(t[0]);
    return std::string(tags.begin(), tags.end());
}

// The ticker runs nested, so stopping it must also free the inner routine.
Routine Wrapped(std::string tag) { co_await Ticker(std::move(tag)); }

enum class SelfAction { StopAll, StopByName, Deactivate, DeactivateParent, Disable };

// waitFirst chooses whether the action happens in the first step, which runs inside StartRoutine,
// or in a step resumed by a later frame.
Routine ActsOnItsHost(RoutineHost* host, SelfAction action, bool waitFirst) {
    if (waitFirst) co_await NextFrame();
    Note("before");
    switch (action) {
    case SelfAction::StopAll: host->StopAllRoutines(); break;
    // Has to match the name the test passes to StartRoutine.
    case SelfAction::StopByName: host->StopRoutine("self"); break;
    case SelfAction::Deactivate: host->gameObject()->SetActive(false); break;
    case SelfAction::DeactivateParent: host->transform()->parent()->gameObject()->SetActive(false); break;
    case SelfAction::Disable: host->SetEnabled(false); break;
    }
    // The rest of the step still runs: a stop takes effect at the next wait.
    Note("after");
    co_await NextFrame();
    Note("resumed");
}

using RoutineLifetimeTest = RoutineWorld;

TEST_F(RoutineLifetimeTest, RoutineRunsUntilStoppedOrItsHostGoes) {
    struct World {
        // Refs rather than plain pointers, because some rows destroy these objects and the code
        // after the action tests which are left.
        Ref<GameObject> parent, object, inactive;
        Ref<RoutineHost> host, other;
        RoutineHandle a;
    };
    struct Row {
        const char* name;
        std::function<void(World&)> act;
        const char* running;
    };
    // Tickers a and b are named tick and c is named other, all on host; d is named tick on the
    // other host. Stopping tick on host therefore leaves c and d.
    const std::vector<Row> rows{
        {"nothing happens", [](World&) {}, "abcd"},
        {"stopped by handle", [](World& w) { w.host->StopRoutine(w.a); }, "bcd"},
        {"stopped by name: every routine of that name on that host", [](World& w) { w.host->StopRoutine("tick"); }, "cd"},
        {"stopped by another name", [](World& w) { w.host->StopRoutine("other"); }, "abd"},
        {"stopped by an unknown name or an empty handle",
         [](World& w) { w.host->StopRoutine("nope"), w.host->StopRoutine(RoutineHandle{}); }, "abcd"},
        {"StopAllRoutines", [](World& w) { w.host->StopAllRoutines(); }, "d"},
        {"component disabled", [](World& w) { w.host->SetEnabled(false); }, "abcd"},
        {"object deactivated", [](World& w) { w.object->SetActive(false); }, "d"},
        {"parent deactivated", [](World& w) { w.parent->SetActive(false); }, "d"},
        {"deactivated and at once activated again", [](World& w) { w.object->SetActive(false), w.object->SetActive(true); },
         "d"},
        {"moved under an inactive parent", [](World& w) { w.object->transform()->SetParent(w.inactive->transform()); }, "d"},
        {"object destroyed", [](World& w) { Destroy(w.object.Get()); }, "d"},
        {"parent destroyed", [](World& w) { Destroy(w.parent.Get()); }, "d"},
        {"component destroyed", [](World& w) { Destroy(w.host.Get()); }, "d"},
        {"the other host destroyed", [](World& w) { Destroy(w.other.Get()); }, "abc"},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        World w;
        w.parent = Make("P");
        w.host = MakeHost("C", w.parent->transform());
        w.object = w.host->gameObject();
        w.other = MakeHost("O");
        w.inactive = Make("Off");
        w.inactive->SetActive(false);
        w.a = w.host->StartRoutine(Ticker("a"), "tick");
        w.host->StartRoutine(Ticker("b"), "tick");
        w.host->StartRoutine(Wrapped("c"), "other");
        w.other->StartRoutine(Ticker("d"), "tick");
        // Takes the tickers past their first step, so the action meets routines that are waiting.
        Frames(1);

        row.act(w);
        // One frame for the action to take effect; its notes are thrown away and only the next two
        // frames count.
        Frames(1);
        Trace().clear();
        Frames(2);
        EXPECT_EQ(Running(), row.running);

        // Coming back does not bring a stopped routine back.
        if (w.object) w.object->transform()->SetParent(w.parent.Get() ? w.parent->transform() : nullptr);
        // The object was put back under its parent just above, so with these two active the whole
        // chain is active again. Destroyed ones are skipped.
        for (auto& o : {w.parent, w.object})
            if (o) o->SetActive(true);
        if (w.host) w.host->SetEnabled(true);
        Trace().clear();
        Frames(2);
        EXPECT_EQ(Running(), row.running) << "after coming back";
    }
}

TEST_F(RoutineLifetimeTest, InactiveHostRefusesToStartARoutine) {
    LogCapture log;
    RoutineHost* host = MakeHost("Sleeper");
    host->gameObject()->SetActive(false);
    // A started ticker notes z0 at once, so an empty trace shows that not even the first step ran.
    EXPECT_FALSE(host->StartRoutine(Ticker("z"), "nap"));
    EXPECT_TRUE(Trace().empty());
    EXPECT_TRUE(log.Contains("Routine nap not started: 'Sleeper' is inactive"));
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(engine->routines().Count(), 0);
}

TEST_F(RoutineLifetimeTest, RoutineMayStopOrDeactivateItsOwnHostMidStep) {
    struct Row {
        const char* name;
        SelfAction action;
        bool resumes;
    };
    const std::vector<Row> rows{
        {"StopAllRoutines", SelfAction::StopAll, false},
        {"StopRoutine by its own name", SelfAction::StopByName, false},
        {"deactivates its object", SelfAction::Deactivate, false},
        {"deactivates its parent", SelfAction::DeactivateParent, false},
        {"disables its component", SelfAction::Disable, true},
    };
    for (bool waitFirst : {false, true}) {
        for (auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (waitFirst ? ", in a later step" : ", in the first step"));
            Restart();
            Trace().clear();
            RoutineHost* host = MakeHost("H", Make("P")->transform());
            // Without waitFirst the routine acts on its host before this call has returned the
            // handle.
            RoutineHandle h = host->StartRoutine(ActsOnItsHost(host, row.action, waitFirst), "self");
            Frames(3);
            // The acting step runs in frame 0 or 1, and a resumed routine notes one frame later:
            // before@1, after@1, resumed@2.
            const std::string f = waitFirst ? "1" : "0";
            Steps expect{"before@" + f, "after@" + f};
            if (row.resumes) expect.push_back("resumed@" + std::to_string(std::stoi(f) + 1));
            EXPECT_EQ(Trace(), expect);
            EXPECT_FALSE(engine->routines().IsRunning(h));
            EXPECT_EQ(engine->routines().Count(), 0);
        }
    }
}

} // namespace
} // namespace eng::test
