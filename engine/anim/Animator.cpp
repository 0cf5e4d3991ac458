/*
 * Runs a controller's state machine on one object: picks transitions, moves each layer's time
 * forward, fires clip events, poses the targets and calls the state behaviours. The controller is
 * shared and read-only here; EnsureRuntime builds this animator's own layers, parameters and
 * behaviour instances from it. Setters only store parameter values, which Advance reads at the
 * next Step. Play and transitions both go through Enter, which keeps exit and enter callbacks
 * paired.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetField.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

class BehaviourContext : public ReadContext {
public:
    Object* ResolveRef(const Json&) override { Fail("state behaviours cannot hold scene references"); }
};

} // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Base<Behaviour>()
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("Play", &Animator::PlayByName)
        .Method("SetBoolTrue", &Animator::SetBoolTrue)
        .Method("SetBoolFalse", &Animator::SetBoolFalse);
}

void Animator::Awake() { EnsureRuntime(); }

// The reset marks every layer as not entered, so the default states are entered, with their
// callbacks, at the next Step.
void Animator::OnEnable() {
    EnsureRuntime();
    ResetToDefaults();
    Engine::Get().GetSystem<AnimationSystem>().Add(this);
}

void Animator::OnDisable() {
    // FindSystem can return null, in which case there is no list to leave.
    if (auto* sys = Engine::Get().FindSystem<AnimationSystem>()) sys->Remove(this);
}

// Rebuilds only when the controller differs from the one last built, so it is cheap to call each
// step. m_built also keeps that controller alive, which the raw pointers to its layers, states and
// clips depend on.
void Animator::EnsureRuntime() {
    if (m_built == controller) return;
    m_built = controller;
    m_layers.clear();
    m_behaviours.clear();
    m_targets.clear();
    if (!controller) return;
    for (auto& def : controller->layers) {
        Layer l;
        l.def = &def;
        m_layers.push_back(l);
        for (auto& state : def.states) {
            auto& list = m_behaviours[&state];
            for (auto& bj : state.behaviours) {
                const TypeInfo* info = TypeRegistry::Find(bj.value("type", ""));
                // A behaviour whose type cannot be found or created is left out, and the state
                // works without it.
                if (!info || !info->createObject) continue;
                std::unique_ptr<Object> obj = info->createObject();
                auto* b = dynamic_cast<StateMachineBehaviour*>(obj.get());
                if (!b) {
                    Log::Error("State behaviour type ", info->name, " is not a StateMachineBehaviour");
                    continue;
                }
                BehaviourContext ctx;
                ctx.file = controller->path();
                ctx.objectPath = state.name;
                for (auto& [key, value] : bj.items()) {
                    if (key == "type") continue;
                    const FieldInfo* f = info->FindField(key);
                    ctx.field = info->name + "." + key;
                    if (!f) ctx.Fail("no field '" + key + "'");
                    f->read(b, value, ctx);
                }
                // obj owns the instance until its fields are read, so a failing read still frees
                // it; only then does the list take over.
                obj.release();
                list.emplace_back(b);
            }
        }
    }
    ResetToDefaults();
}

// Goes back to the defaults without calling OnStateExit on the states that were running.
void Animator::ResetToDefaults() {
    m_params.clear();
    if (!controller) return;
    for (auto& p : controller->parameters) m_params[p.name] = p.defaultValue;
    for (auto& l : m_layers) {
        // Null for a layer without states, which Advance then skips.
        l.state = l.def->Find(l.def->defaultState);
        l.time = 0;
        l.entered = false;
    }
}

// Gives the stored value of a declared parameter, or logs a warning and returns null when the name
// is unknown or the type differs. One mismatch is let through: SetBool may write a trigger. Values
// of all four types are kept as floats, with 1 and 0 for true and false.
float* Animator::Param(const std::string& name, AnimatorParameterType type, bool write) {
    if (controller)
        for (auto& p : controller->parameters)
            if (p.name == name) {
                if (p.type != type && !(write && type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger)) {
                    Log::Warning("Animator on '", this->name(), "': parameter '", name, "' has another type");
                    return nullptr;
                }
                return &m_params[name];
            }
    Log::Warning("Animator on '", this->name(), "': parameter '", name, "' does not exist");
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (float* p = Param(name, AnimatorParameterType::Bool, true)) *p = value ? 1.0f : 0.0f;
}
// The getters read the stored float without a type check, and an unknown name gives false or 0
// without a warning.
bool Animator::GetBool(const std::string& name) const {
    auto it = m_params.find(name);
    return it != m_params.end() && it->second != 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (float* p = Param(name, AnimatorParameterType::Trigger, false)) *p = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (float* p = Param(name, AnimatorParameterType::Trigger, false)) *p = 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (float* p = Param(name, AnimatorParameterType::Int, true)) *p = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    auto it = m_params.find(name);
    return it == m_params.end() ? 0 : static_cast<int>(it->second);
}
void Animator::SetFloat(const std::string& name, float value) {
    if (float* p = Param(name, AnimatorParameterType::Float, true)) *p = value;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = m_params.find(name);
    return it == m_params.end() ? 0 : it->second;
}

bool Animator::HasState(int layer, const std::string& state) const {
    return layer >= 0 && layer < layerCount() && m_layers[layer].def->Find(state);
}

// With a negative layer the search stops at the first match; if there is none, layer stays
// negative and HasState fails below. An explicit normalizedTime of 0 restarts a state that is
// already playing, while the default leaves it running.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    EnsureRuntime();
    if (layer < 0)
        for (int i = 0; i < layerCount() && layer < 0; ++i)
            if (HasState(i, state)) layer = i;
    if (!HasState(layer, state)) {
        Log::Error("Animator on '", name(), "': no state '", state, "'");
        return;
    }
    Layer& l = m_layers[layer];
    const AnimatorStateDef* target = l.def->Find(state);
    if (normalizedTime < 0) {
        if (l.state == target && l.entered) return;
        normalizedTime = 0;
    }
    // 0.5 into a clip of 2 seconds starts at 1 second. A state without a clip counts as 1 second
    // long.
    float length = target->clip ? target->clip->length : 1.0f;
    Enter(layer, target, normalizedTime * length);
}

void Animator::PlayByName(const std::string& state) { Play(state, -1); }
void Animator::SetBoolTrue(const std::string& name) { SetBool(name, true); }
void Animator::SetBoolFalse(const std::string& name) { SetBool(name, false); }

AnimatorStateInfo Animator::Info(const Layer& l) const {
    AnimatorStateInfo info;
    if (!l.state) return info;
    info.name = l.state->name;
    info.length = l.state->clip ? l.state->clip->length : 1.0f;
    info.loop = l.state->clip && l.state->clip->loop;
    // Not wrapped: 3 seconds into a clip of 2 gives 1.5, which lets exit times count whole loops.
    info.normalizedTime = l.time / info.length;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(m_layers[layer]);
}

// The pointers are borrowed; m_behaviours keeps ownership.
std::vector<StateMachineBehaviour*> Animator::BehavioursOf(const AnimatorStateDef* state) {
    std::vector<StateMachineBehaviour*> out;
    auto it = m_behaviours.find(state);
    if (it != m_behaviours.end())
        for (auto& b : it->second) out.push_back(b.get());
    return out;
}

// Paths are resolved at the first use of a clip and kept until the runtime is rebuilt, so children
// added or renamed later are not picked up before that.
const std::vector<Ref<Object>>& Animator::Targets(const AnimationClip& clip) {
    auto it = m_targets.find(&clip);
    if (it == m_targets.end()) it = m_targets.emplace(&clip, clip.ResolveTargets(gameObject())).first;
    return it->second;
}

// The order matters: exit callbacks still see the old state and its time, and enter callbacks see
// the new one. A state that was set but not entered gets no exit call. The clip is sampled at
// once, so the new pose does not wait for the next step.
void Animator::Enter(int layer, const AnimatorStateDef* state, float time) {
    Layer& l = m_layers[layer];
    if (l.state && l.entered)
        for (auto* b : BehavioursOf(l.state)) b->OnStateExit(*this, Info(l), layer);
    l.state = state;
    l.time = time;
    l.entered = true;
    for (auto* b : BehavioursOf(state)) b->OnStateEnter(*this, Info(l), layer);
    if (state->clip) state->clip->Sample(Targets(*state->clip), time);
}

// All conditions must hold, and an empty list holds, which is how a transition with only an exit
// time passes.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    using M = AnimatorCondition::Mode;
    for (auto& c : t.conditions) {
        auto it = m_params.find(c.parameter);
        float v = it == m_params.end() ? 0 : it->second;
        bool ok = false;
        switch (c.mode) {
        case M::If: ok = v != 0; break;
        case M::IfNot: ok = v == 0; break;
        case M::Greater: ok = v > c.threshold; break;
        case M::Less: ok = v < c.threshold; break;
        case M::Equals: ok = v == c.threshold; break;
        case M::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions are tried in the controller's order and at most one is taken per step, before time
// moves on. The new state then advances by this frame's dt from 0.
void Animator::Advance(int layer, float dt) {
    Layer& l = m_layers[layer];
    if (!l.state) return;
    if (!l.entered) Enter(layer, l.state, l.time);
    for (auto& t : l.def->transitions) {
        if (t.from != "Any" && t.from != l.state->name) continue;
        // Without this, an "Any" transition whose condition stays true would restart its own
        // target at every step.
        if (t.from == "Any" && t.to == l.state->name) continue;
        // With exitTime 1 and a 2-second clip, this waits until the time from earlier steps has
        // reached 2 seconds.
        if (t.hasExitTime && Info(l).normalizedTime < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up by the transition they fire.
        for (auto& c : t.conditions)
            for (auto& p : controller->parameters)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) m_params[p.name] = 0;
        Enter(layer, l.def->Find(t.to), 0);
        break;
    }
    const AnimatorStateDef* state = l.state;
    float from = l.time;
    // The time keeps growing past the clip's length, as FireEvents and normalizedTime need. A dt
    // of 0.1 with speeds 2 and 0.5 adds 0.1.
    l.time += dt * speed * state->speed;
    if (state->clip) {
        Ref<Animator> self(this);
        state->clip->FireEvents(gameObject(), from, l.time);
        // An event may have switched the state or removed the animator.
        if (!self || l.state != state) return;
        state->clip->Sample(Targets(*state->clip), l.time);
    }
    for (auto* b : BehavioursOf(state)) b->OnStateUpdate(*this, Info(l), layer);
}

void Animator::Step(float dt) {
    EnsureRuntime();
    // Layers pose in order, so a later layer overwrites an earlier one where both animate the same
    // property.
    for (int i = 0; i < layerCount(); ++i) Advance(i, dt);
}

} // namespace eng
