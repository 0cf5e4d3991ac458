/*
 * Checks calls and routines that are started by a method's name. The tables give each case a setup
 * on a fresh host, let game time or frames pass, and compare the notes that the methods of
 * RoutineHost leave in the shared trace. Names resolve through the methods RoutineHost registers,
 * and an unusable name must leave a log line and no pending work.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/engine/routine/RoutineHost.h"

namespace eng::test {
namespace {

using Steps = std::vector<std::string>;
using InvokeTest = RoutineWorld;

TEST_F(InvokeTest, DelayedCallsByNameRunInGameTime) {
    struct Row {
        const char* name;
        std::function<void(RoutineHost&)> setup;
        float scale;
        float seconds;
        int pings, pongs, onces;
        bool invokingPing, invokingAny;
        const char* logLine;
    };
    // Expected counts follow from due times. Repeating from 0.2 every 0.25 is due at 0.2, 0.45,
    // 0.7 and 0.95, so 1.05 seconds give four calls. At half speed 0.9 seconds advance the clock
    // by 0.45, short of the 0.5 delay.
    const std::vector<Row> rows{
        {"not before its delay", [](RoutineHost& h) { h.Invoke("Ping", 0.5f); }, 1, 0.45f, 0, 0, 0, true, true, nullptr},
        {"once after its delay", [](RoutineHost& h) { h.Invoke("Ping", 0.5f); }, 1, 1.0f, 1, 0, 0, false, false, nullptr},
        {"repeating", [](RoutineHost& h) { h.InvokeRepeating("Ping", 0.2f, 0.25f); }, 1, 1.05f, 4, 0, 0, true, true, nullptr},
        {"paused clock holds it", [](RoutineHost& h) { h.Invoke("Ping", 0.1f); }, 0, 2, 0, 0, 0, true, true, nullptr},
        {"slow clock delays it", [](RoutineHost& h) { h.Invoke("Ping", 0.5f); }, 0.5f, 0.9f, 0, 0, 0, true, true, nullptr},
        {"cancelled by name",
         [](RoutineHost& h) { h.Invoke("Ping", 0.5f), h.Invoke("Pong", 0.5f), h.CancelInvoke("Ping"); }, 1, 1, 0, 1, 0,
         false, false, nullptr},
        {"cancelled all",
         [](RoutineHost& h) { h.InvokeRepeating("Ping", 0.1f, 0.1f), h.Invoke("Pong", 0.5f), h.CancelInvoke(); }, 1, 1, 0,
         0, 0, false, false, nullptr},
        {"a repeating call that cancels itself",
         [](RoutineHost& h) { h.InvokeRepeating("Once", 0.1f, 0.1f); }, 1, 1, 0, 0, 1, false, false, nullptr},
        {"unknown method", [](RoutineHost& h) { h.Invoke("Nope", 0); }, 1, 0.1f, 0, 0, 0, false, false,
         "Invoke: no method 'Nope' without arguments on 'Host'"},
        {"method that takes arguments", [](RoutineHost& h) { h.Invoke("Add", 0); }, 1, 0.1f, 0, 0, 0, false, false,
         "Invoke: no method 'Add' without arguments on 'Host'"},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Trace().clear();
        LogCapture log;
        RoutineHost* host = MakeHost();
        // The bystander notes under its own name, so its call does not count for Host, and
        // IsInvoking below asks the host alone.
        MakeHost("Bystander")->Invoke("Ping", 0.05f);
        row.setup(*host);
        Time::SetTimeScale(row.scale);
        Seconds(row.seconds);
        EXPECT_EQ(CountNotes("Host.Ping"), row.pings);
        EXPECT_EQ(CountNotes("Host.Pong"), row.pongs);
        EXPECT_EQ(host->IsInvoking("Ping"), row.invokingPing);
        EXPECT_EQ(host->IsInvoking(), row.invokingAny);
        EXPECT_EQ(CountNotes("Host.Once"), row.onces);
        EXPECT_TRUE(!row.logLine || log.Contains(row.logLine)) << row.logLine;
    }
}

TEST_F(InvokeTest, DelayedCallDiesWithItsHost) {
    RoutineHost* host = MakeHost();
    host->InvokeRepeating("Ping", 0.1f, 0.1f);
    // Long enough for the call at 0.1 and too short for the one at 0.2.
    Seconds(0.15f);
    ASSERT_EQ(CountNotes("Host.Ping"), 1);
    Destroy(host->gameObject());
    Seconds(1);
    // A repeating call that survived its host would have run about ten more times by now.
    EXPECT_EQ(CountNotes("Host.Ping"), 1);
}

TEST_F(InvokeTest, RoutineMethodStartsByNameAndStopsByName) {
    struct Row {
        const char* how;
        std::function<void(RoutineHost&)> start;
        Steps afterStart;
        Steps afterTwoFrames;
    };
    // Three of the ways run the first step at once, in frame 0. Invoke only schedules it: its 0.02
    // seconds have not passed in frame 1, so the routine starts in frame 2 with step 0.
    const std::vector<Row> rows{
        {"StartRoutine(name)", [](RoutineHost& h) { EXPECT_TRUE(h.StartRoutine("Counter")); }, {"Host.Counter0@0"},
         {"Host.Counter0@0", "Host.Counter1@1", "Host.Counter2@2"}},
        {"Invoke(name)", [](RoutineHost& h) { h.Invoke("Counter", 0.02f); }, {}, {"Host.Counter0@2"}},
        {"a call by name", [](RoutineHost& h) { EXPECT_TRUE(TypeRegistry::CallMethod(h, "Counter", {})); },
         {"Host.Counter0@0"}, {"Host.Counter0@0", "Host.Counter1@1", "Host.Counter2@2"}},
        {"a message", [](RoutineHost& h) { EXPECT_TRUE(h.gameObject()->SendMessage("Counter")); }, {"Host.Counter0@0"},
         {"Host.Counter0@0", "Host.Counter1@1", "Host.Counter2@2"}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.how);
        Restart();
        Trace().clear();
        RoutineHost* host = MakeHost();
        row.start(*host);
        EXPECT_EQ(Trace(), row.afterStart);
        Frames(2);
        EXPECT_EQ(Trace(), row.afterTwoFrames);
        host->StopRoutine("Counter");
        // Emptied after the stop, so a note found later can only come from a routine still
        // running.
        Trace().clear();
        Frames(2);
        EXPECT_TRUE(Trace().empty()) << "stopped by the method's name";
    }
}

TEST_F(InvokeTest, StartRoutineByNameRefusesWhatIsNoRoutine) {
    LogCapture log;
    RoutineHost* host = MakeHost();
    // Nope does not exist, Ping returns no routine, and Add takes an argument and returns none.
    for (const char* name : {"Nope", "Ping", "Add"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(host->StartRoutine(std::string(name)));
        EXPECT_TRUE(log.Contains(std::string("No routine method '") + name + "' on 'Host'"));
    }
    // Ping must be refused without being called, since a call would leave a note.
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(engine->routines().Count(), 0);
}

} // namespace
} // namespace eng::test
