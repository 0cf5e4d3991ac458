/*
 * Owns started routines and delayed method calls and moves them on when ticked. Start runs a
 * routine's first step at once, and Tick later resumes each task whose wait is Due. Stopping only
 * marks a task; Reap destroys it once it is not running and no Tick is looping over the list.
 * Hosts are reached through a slot whose object can be null, which ends their tasks and calls.
 * TickInvokes likewise marks finished calls and erases them after its loop.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {
namespace {

void LogFailure(const RoutineTask& task, const char* what) {
    Object* host = task.host->object;
    Log::Error("Routine ", task.name.empty() ? std::string("(unnamed)") : task.name, " on '",
               host ? host->name() : std::string("?"), "': ", what);
}

} // namespace

RoutineScheduler::~RoutineScheduler() {
    m_tasks.clear();
    m_invokes.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine, std::string name) {
    if (!routine.Valid() || routine.Done()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = m_nextId++;
    task->name = std::move(name);
    task->host = host->Slot();
    task->root = std::move(routine);
    task->root.handle().promise().task = task.get();
    task->leaf = task->root.handle();
    // The task lives on the heap, so this pointer and the one in the promise hold even if the
    // first step starts more routines and m_tasks grows.
    RoutineTask* raw = task.get();
    m_tasks.push_back(std::move(task));
    // The first step runs now, inside the starting call.
    Resume(*raw);
    // Read before Reap, which frees the task if its first step was also its last.
    RoutineHandle handle{raw->id};
    if (!m_ticking) Reap();
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Cleared before resuming, because the step stores its next wait here through Suspend;
    // clearing afterwards would lose it.
    task.wait = {};
    // Keeps Reap from destroying a coroutine that is still executing, for instance when it stops
    // itself.
    task.running = true;
    task.leaf.resume();
    task.running = false;
    // The root is asked, not the leaf: a nested routine may have ended while its parent goes on to
    // another wait.
    if (task.root.Done()) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
    auto& p = task.root.handle().promise();
    if (p.error) {
        try {
            // Thrown again just to get at the message; the routine has already ended.
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            LogFailure(task, e.what());
        }
    }
    task.stopped = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& t : m_tasks)
        if (t->id == handle.id) t->stopped = true;
    if (!m_ticking) Reap();
}

void RoutineScheduler::Stop(const Object* host, const std::string& name) {
    for (auto& t : m_tasks)
        if (t->host->object == host && t->name == name) t->stopped = true;
    if (!m_ticking) Reap();
}

void RoutineScheduler::StopAll(const Object* host) {
    for (auto& t : m_tasks)
        if (t->host->object == host) t->stopped = true;
    if (!m_ticking) Reap();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // A task that is marked but not yet reaped counts as over.
    return std::any_of(m_tasks.begin(), m_tasks.end(), [&](auto& t) { return t->id == handle.id && !t->stopped; });
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(m_tasks.begin(), m_tasks.end(), [](auto& t) { return !t->stopped; }));
}

bool RoutineScheduler::Due(const RoutineWait& w, bool endOfFrame) {
    const int64_t frame = routine_detail::CurrentFrame();
    // Keeps a wait from ending in the frame it began: WaitSeconds(0) called in frame 5 has
    // afterFrame 5 and is due in frame 6.
    if (frame <= w.afterFrame) return false;
    using K = RoutineWait::Kind;
    // The two passes are kept apart: this one resumes only EndOfFrame waits, and the ordinary one
    // below refuses them.
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
    case K::None:
    case K::NextFrame: return true;
    case K::GameSeconds: return routine_detail::GameTime() >= w.until;
    case K::RealSeconds: return routine_detail::RealTime() >= w.until;
    case K::Until: return !w.done || w.done();
    case K::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::Tick(bool endOfFrame) {
    // While this is above zero, Start and Stop do not reap. Erasing tasks inside the loop would
    // shift the list under i and could leave n past its end.
    ++m_ticking;
    // Tasks started during this tick have run their first step already; they wait.
    const size_t n = m_tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask& task = *m_tasks[i];
        if (task.stopped) continue;
        auto* host = static_cast<Behaviour*>(task.host->object);
        // An inactive host ends its routines for good; activating it again does not bring them
        // back.
        if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
            task.stopped = true;
            continue;
        }
        // A condition that throws ends its routine, as a throw in the routine's body does;
        // checking it again every frame would only repeat the error.
        bool due = false;
        try {
            due = Due(task.wait, endOfFrame);
        } catch (const std::exception& e) {
            LogFailure(task, e.what());
            task.stopped = true;
            continue;
        }
        if (due) Resume(task);
    }
    --m_ticking;
    Reap();
}

void RoutineScheduler::Reap() {
    // Frames are destroyed outside of any resume: a routine may stop itself mid-step.
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto& t : m_tasks)
        if (t->stopped && !t->running) dead.push_back(std::move(t));
    // The list is made whole before any task dies, because destroying a coroutine runs the
    // destructors of its locals, and those may call back into this scheduler.
    std::erase(m_tasks, nullptr);
    dead.clear();
}

void RoutineScheduler::Invoke(Behaviour* host, const std::string& method, float delay, float repeat) {
    const TypeInfo* type = TypeRegistry::Of(*host);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    // Checked now, so a misspelt name is logged at the call and not when the delay is over.
    if (!m || m->arity != 0) {
        Log::Error("Invoke: no method '", method, "' without arguments on '", host->name(), "'");
        return;
    }
    // A negative delay counts as 0, and a repeat of 0 or less means a single call.
    m_invokes.push_back({host->Slot(), method, routine_detail::GameTime() + std::max(delay, 0.0f), std::max(repeat, 0.0f)});
}

void RoutineScheduler::CancelInvoke(const Object* host, const std::string* method) {
    // Marked only, since a method called by TickInvokes may cancel while that loop is indexing the
    // vector.
    for (auto& c : m_invokes)
        if (c.host->object == host && (!method || c.method == *method)) c.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Object* host, const std::string* method) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](auto& c) {
        return !c.cancelled && c.host->object == host && (!method || c.method == *method);
    });
}

double RoutineScheduler::SecondsUntilDue(const Engine& engine) const {
    // Infinity remains when nothing is waiting. A real-time wait 2 s away and another 0.5 s away
    // give 0.5.
    double soonest = std::numeric_limits<double>::infinity();
    const double realNow = engine.time().realtime;
    for (const auto& t : m_tasks) {
        if (t->stopped || !t->host->object) continue;
        using K = RoutineWait::Kind;
        switch (t->wait.kind) {
        case K::GameSeconds: soonest = std::min(soonest, engine.RealSecondsUntil(t->wait.until)); break;
        case K::RealSeconds: soonest = std::min(soonest, std::max(t->wait.until - realNow, 0.0)); break;
        // Frame waits and conditions have no time that could be worked out ahead, so a single one
        // makes the answer 0.
        default: return 0;
        }
    }
    for (const auto& c : m_invokes)
        if (!c.cancelled && c.host->object) soonest = std::min(soonest, engine.RealSecondsUntil(c.due));
    return soonest;
}

void RoutineScheduler::TickInvokes() {
    const double now = routine_detail::GameTime();
    const size_t n = m_invokes.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied: the call may add invokes and so move the vector.
        DelayedCall call = m_invokes[i];
        if (call.cancelled || !call.host->object || call.due > now) continue;
        // Updated before the call, so a CancelInvoke made inside the method still holds
        // afterwards. Counting from the due time keeps the rhythm: due at 10.0 with a repeat of
        // 0.5 and ticked at 10.7, the next is 10.5 and runs in the following tick, as each tick
        // makes an entry's call at most once.
        if (call.repeat > 0) m_invokes[i].due += call.repeat;
        else m_invokes[i].cancelled = true;
        Object* host = call.host->object;
        Engine::Guard(call.method.c_str(), host, [&] { TypeRegistry::CallMethod(*host, call.method, {}); });
    }
    std::erase_if(m_invokes, [](auto& c) { return c.cancelled || !c.host->object; });
}

} // namespace eng
