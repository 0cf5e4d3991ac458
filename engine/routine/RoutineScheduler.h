#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace eng {

class Behaviour;
class Engine;

// One started routine: the outermost coroutine, the innermost one currently suspended
// (nested routines run inside their caller's task) and what it waits for.
struct RoutineTask {
    uint64_t id = 0;
    std::string name;
    std::shared_ptr<ObjectSlot> host;
    Routine root;
    std::coroutine_handle<Routine::promise_type> leaf;
    RoutineWait wait;
    bool running = false;
    bool stopped = false;
};

// Runs the routines and delayed calls of every behaviour. Owned by the engine, which
// ticks it after Update (and again at the end of the frame for EndOfFrame waits).
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* host, Routine routine, std::string name);
    void Stop(RoutineHandle handle);
    void Stop(const Object* host, const std::string& name);
    void StopAll(const Object* host);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    void Invoke(Behaviour* host, const std::string& method, float delay, float repeat);
    void CancelInvoke(const Object* host, const std::string* method);
    bool IsInvoking(const Object* host, const std::string* method) const;

    void Tick(bool endOfFrame);
    void TickInvokes();
    // Real seconds until the earliest routine or delayed call is due; 0 for a routine that
    // waits for the next frame, the end of a frame or a condition (see Engine::SecondsUntilDue).
    double SecondsUntilDue(const Engine& engine) const;

private:
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    static bool Due(const RoutineWait& wait, bool endOfFrame);
    void Reap();

    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    uint64_t m_nextId = 1;
    int m_ticking = 0;

    struct DelayedCall {
        std::shared_ptr<ObjectSlot> host;
        std::string method;
        double due;
        float repeat;
        bool cancelled = false;
    };
    std::vector<DelayedCall> m_invokes;
};

} // namespace eng
