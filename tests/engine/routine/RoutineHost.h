#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// Steps of routines note "<what>@<frame>", so a test can assert in which frame each
// step ran; a note taken before the first frame reads "@0".
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}
inline void Note(const std::string& what) { Trace().push_back(what + "@" + std::to_string(Time::frameCount())); }
inline int CountNotes(const std::string& prefix) {
    int n = 0;
    for (auto& t : Trace())
        if (t.rfind(prefix + "@", 0) == 0) ++n;
    return n;
}

// Notes `tag` followed by the step number, once a frame, until stopped.
inline Routine Ticker(std::string tag) {
    for (int i = 0;; ++i) {
        Note(tag + std::to_string(i));
        co_await NextFrame();
    }
}

// A behaviour with bindable methods for calls and routines by name.
class RoutineHost : public Behaviour {
public:
    void Ping() { Note(name() + ".Ping"); }
    void Pong() { Note(name() + ".Pong"); }
    void Add(int) {}
    // Repeats until its own first call cancels it.
    void Once() {
        Note(name() + ".Once");
        CancelInvoke("Once");
    }
    Routine Counter() {
        for (int i = 0;; ++i) {
            Note(name() + ".Counter" + std::to_string(i));
            co_await NextFrame();
        }
    }
    static void Describe(TypeBuilder<RoutineHost>& t) {
        t.Base<Behaviour>()
            .Method("Ping", &RoutineHost::Ping)
            .Method("Pong", &RoutineHost::Pong)
            .Method("Add", &RoutineHost::Add)
            .Method("Once", &RoutineHost::Once)
            .Method("Counter", &RoutineHost::Counter);
    }
};

class RoutineWorld : public TestWorld {
protected:
    RoutineWorld() {
        Trace().clear();
        TypeRegistry::Register<RoutineHost>("RoutineHost");
    }
    RoutineHost* MakeHost(const char* name = "Host", Transform* parent = nullptr) {
        return Make(name, parent)->AddComponent<RoutineHost>();
    }
};

} // namespace eng::test
