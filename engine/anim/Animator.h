#pragma once
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // grows past 1 as a state keeps playing
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

// Plays a controller's state machine on this object and its descendants. Stepped in the
// frame's animation phase with game time; parameters set during Update take effect in the
// same frame. Like a phone engine's animator, it goes back to its default states and
// parameter values each time it is enabled.
class Animator : public Behaviour {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasState(int layer, const std::string& state) const;

    // Switches the layer (-1: the first that has the state) to the state. A negative
    // normalizedTime starts the state from 0, unless it is playing already.
    void Play(const std::string& state, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    // Bindable from scene events: the first layer that has the state.
    void PlayByName(const std::string& state);
    void SetBoolTrue(const std::string& name);
    void SetBoolFalse(const std::string& name);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const { return static_cast<int>(m_layers.size()); }

    // The state behaviours of this animator's copy of the controller, of one type.
    template <typename T> std::vector<T*> GetBehaviours() {
        EnsureRuntime();
        std::vector<T*> out;
        for (auto& [state, list] : m_behaviours)
            for (auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Called by the animation phase.
    void Step(float dt);

    static void Describe(TypeBuilder<Animator>& t);

private:
    struct Layer {
        const AnimatorLayerDef* def = nullptr;
        const AnimatorStateDef* state = nullptr;
        float time = 0;
        bool entered = false;
    };
    void EnsureRuntime();
    void ResetToDefaults();
    void Enter(int layer, const AnimatorStateDef* state, float time);
    void Advance(int layer, float dt);
    bool ConditionsHold(const AnimatorTransition& t) const;
    float* Param(const std::string& name, AnimatorParameterType type, bool write);
    std::vector<StateMachineBehaviour*> BehavioursOf(const AnimatorStateDef* state);
    const std::vector<Ref<Object>>& Targets(const AnimationClip& clip);
    AnimatorStateInfo Info(const Layer& l) const;

    std::shared_ptr<AnimatorController> m_built;
    std::vector<Layer> m_layers;
    std::map<std::string, float> m_params;
    std::map<const AnimatorStateDef*, std::vector<std::unique_ptr<StateMachineBehaviour>>> m_behaviours;
    std::map<const AnimationClip*, std::vector<Ref<Object>>> m_targets;
};

} // namespace eng
