#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng::test {

// Notes "<object>.<Callback>" for every lifecycle callback in one process-wide list, so a
// test can assert the exact order across objects. Fixtures clear the list when they start;
// Update and LateUpdate are left out while `logFrames` is off, to keep logs about
// activation short.
class LifecycleRecorder : public Behaviour {
public:
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    static void Reset(bool frames = true) {
        Calls().clear();
        logFrames = frames;
    }
    static inline bool logFrames = true;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (logFrames) Note("Update");
    }
    void LateUpdate() override {
        if (logFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    void Note(const std::string& what) { Calls().push_back(name() + "." + what); }
};

} // namespace eng::test
