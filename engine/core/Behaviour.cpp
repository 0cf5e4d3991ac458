/*
 * Switches a component on and off and passes its routine and delayed-call requests to the engine's
 * scheduler, with the component as their host. The enabled flag changes at once, while
 * m_enabledCalled records whether OnEnable still awaits its OnDisable, which keeps the two
 * callbacks in pairs. The scheduler calls need a running engine, since Engine::Get throws without
 * one.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

Behaviour::~Behaviour() {
    // Engine::Get would throw here once the engine is gone, and an exception leaving a destructor
    // ends the program.
    if (Engine::Exists()) Engine::Get().Unregister(this);
}

void Behaviour::SetEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    GameObject* go = gameObject();
    // Before Awake, or in an inactive hierarchy, only the flag changes and no callback runs.
    if (!go || !m_awoken || !go->activeInHierarchy()) return;
    if (on && !m_enabledCalled) {
        // Set before the callback, so an OnEnable that disables its own component gets its
        // OnDisable at once. The Start queued afterwards is then skipped by RunStarts.
        m_enabledCalled = true;
        Engine::Guard("OnEnable", this, [this] { OnEnable(); });
        Engine::Get().QueueStart(this);
    } else if (!on && m_enabledCalled) {
        m_enabledCalled = false;
        Engine::Guard("OnDisable", this, [this] { OnDisable(); });
    }
}

bool Behaviour::isActiveAndEnabled() const { return m_enabled && gameObject() && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("Routine ", name.empty() ? std::string("(unnamed)") : name, " not started: '", this->name(),
                   "' is inactive");
        return {};
    }
    return Engine::Get().routines().Start(this, std::move(routine), std::move(name));
}

RoutineHandle Behaviour::StartRoutine(const std::string& methodName) {
    const TypeInfo* type = TypeRegistry::Of(*this);
    const MethodInfo* m = type ? type->FindMethod(methodName) : nullptr;
    if (!m || !m->returnsRoutine || m->arity != 0) {
        Log::Error("No routine method '", methodName, "' on '", name(), "'");
        return {};
    }
    Routine r;
    // The method's Routine is handed back through r; the other overload then checks that the
    // object is active.
    m->call(*this, {}, &r);
    return StartRoutine(std::move(r), methodName);
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::Get().routines().Stop(handle); }
void Behaviour::StopRoutine(const std::string& name) { Engine::Get().routines().Stop(this, name); }
void Behaviour::StopAllRoutines() { Engine::Get().routines().StopAll(this); }

void Behaviour::Invoke(const std::string& methodName, float delay) {
    Engine::Get().routines().Invoke(this, methodName, delay, 0);
}

void Behaviour::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    Engine::Get().routines().Invoke(this, methodName, delay, repeatRate);
}

// A name limits the call to that method; the overloads without one pass null to mean every method.
void Behaviour::CancelInvoke(const std::string& methodName) { Engine::Get().routines().CancelInvoke(this, &methodName); }
void Behaviour::CancelInvoke() { Engine::Get().routines().CancelInvoke(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& methodName) const { return Engine::Get().routines().IsInvoking(this, &methodName); }
bool Behaviour::IsInvoking() const { return Engine::Get().routines().IsInvoking(this, nullptr); }

} // namespace eng
