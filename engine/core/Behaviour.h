#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace eng {

// A component with the engine's lifecycle. The engine calls, per component:
// Awake and OnEnable when its object first becomes active in the hierarchy, Start
// before its first Update (a component created during a frame starts on the next one),
// then Update and LateUpdate every frame while active and enabled, OnDisable when it
// stops being active and enabled, and OnDestroy when it is destroyed after Awake ran.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Routines run their first step inside this call. They stop when the host object is
    // deactivated or destroyed (disabling the component alone does not stop them).
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    // Starts the bindable method of this name that returns a Routine.
    RoutineHandle StartRoutine(const std::string& methodName);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();

    // Delayed calls of bindable methods by name, in game time.
    void Invoke(const std::string& methodName, float delay);
    void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke();
    bool IsInvoking(const std::string& methodName) const;
    bool IsInvoking() const;

private:
    friend class GameObject;
    friend class Engine;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledCalled = false;
    bool m_started = false;
    bool m_startQueued = false;
    int m_registryIndex = -1;
};

} // namespace eng
