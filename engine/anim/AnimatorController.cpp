/*
 * Turns controller JSON into parameters, layers, states and transitions, and checks the names that
 * link them while loading. Each layer is parsed with its states first, because the default state
 * and the transitions are looked up among them. Conditions are matched against the parameters once
 * all layers are read. Animators can then follow these names without handling a missing target
 * state.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/assets/Resources.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/LoadError.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {
namespace {

class ControllerContext : public ReadContext {
public:
    Object* ResolveRef(const Json&) override { Fail("controllers cannot hold references"); }
};

// Fail does not return, so unknown text yields no mode at all.
AnimatorCondition::Mode ParseMode(const std::string& m, ReadContext& ctx) {
    using M = AnimatorCondition::Mode;
    if (m == "if") return M::If;
    if (m == "ifNot") return M::IfNot;
    if (m == "greater") return M::Greater;
    if (m == "less") return M::Less;
    if (m == "equals") return M::Equals;
    if (m == "notEqual") return M::NotEqual;
    ctx.Fail("unknown condition mode '" + m + "' (if, ifNot, greater, less, equals, notEqual)");
}

AnimatorLayerDef ParseLayer(const Json& lj, ControllerContext& ctx) {
    AnimatorLayerDef layer;
    layer.name = lj.value("name", "Base");
    for (auto& sj : lj.value("states", Json::array())) {
        AnimatorStateDef s;
        s.name = sj.value("name", "");
        ctx.field = "state '" + s.name + "'";
        if (s.name.empty()) ctx.Fail("a state needs a name");
        if (sj.contains("clip") && !sj["clip"].is_null()) {
            std::string path = sj["clip"].get<std::string>();
            // Clips are loaded along with the controller, so a missing one fails here and not when
            // the state is first played.
            s.clip = Resources::Load<AnimationClip>(path);
            if (!s.clip) ctx.Fail("clip '" + path + "' not found");
        }
        if (sj.contains("speed")) s.speed = field_detail::Number(sj["speed"], ctx);
        for (auto& bj : sj.value("behaviours", Json::array())) {
            std::string type = bj.value("type", "");
            const TypeInfo* info = TypeRegistry::Find(type);
            if (!info || !info->createObject) ctx.Fail("unknown state behaviour type '" + type + "'");
            // Only the type is checked here. The JSON itself is kept, because each animator
            // creates its own instance and reads the fields from it.
            s.behaviours.push_back(bj);
        }
        layer.states.push_back(std::move(s));
    }
    // Without "default" the first state listed is used; a layer with no states has an empty
    // default, which the check at the end accepts.
    layer.defaultState = lj.value("default", layer.states.empty() ? std::string() : layer.states.front().name);
    for (auto& tj : lj.value("transitions", Json::array())) {
        AnimatorTransition t;
        t.from = tj.value("from", "Any");
        t.to = tj.value("to", "");
        ctx.field = "transition " + t.from + " -> " + t.to;
        // The animator enters the result of this lookup without a null test, so a target that does
        // not exist must fail here.
        if (!layer.Find(t.to)) ctx.Fail("no state '" + t.to + "'");
        if (t.from != "Any" && !layer.Find(t.from)) ctx.Fail("no state '" + t.from + "'");
        if (tj.contains("exitTime")) {
            // A separate flag, so that an exit time of 0 differs from having none.
            t.hasExitTime = true;
            t.exitTime = field_detail::Number(tj["exitTime"], ctx);
        }
        for (auto& cj : tj.value("conditions", Json::array())) {
            AnimatorCondition c;
            c.parameter = cj.value("param", "");
            c.mode = ParseMode(cj.value("mode", "if"), ctx);
            if (cj.contains("value")) c.threshold = field_detail::Number(cj["value"], ctx);
            t.conditions.push_back(c);
        }
        // With neither, nothing would hold the transition back and it would fire as soon as its
        // source state was active.
        if (t.conditions.empty() && !t.hasExitTime) ctx.Fail("a transition needs conditions or an exit time");
        layer.transitions.push_back(std::move(t));
    }
    if (!layer.defaultState.empty() && !layer.Find(layer.defaultState)) ctx.Fail("no default state '" + layer.defaultState + "'");
    return layer;
}

} // namespace

// Gives the first state of that name, or null. The pointer leads into states and stays valid only
// while that vector is left unchanged.
const AnimatorStateDef* AnimatorLayerDef::Find(const std::string& state) const {
    for (auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const std::string& file) {
    ControllerContext ctx;
    ctx.file = file;
    auto c = std::make_shared<AnimatorController>();
    for (auto& pj : j.value("parameters", Json::array())) {
        AnimatorParameter p;
        p.name = pj.value("name", "");
        // A parameter without a type is a bool.
        std::string type = pj.value("type", "bool");
        ctx.field = "parameter '" + p.name + "'";
        if (type == "bool") p.type = AnimatorParameterType::Bool;
        else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
        else if (type == "int") p.type = AnimatorParameterType::Int;
        else if (type == "float") p.type = AnimatorParameterType::Float;
        else ctx.Fail("unknown parameter type '" + type + "'");
        if (pj.contains("default")) {
            const Json& d = pj["default"];
            // Defaults are stored as floats, so true becomes 1 and false 0, and either form is
            // accepted for each type.
            p.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : field_detail::Number(d, ctx);
        }
        c->parameters.push_back(p);
    }
    if (j.contains("layers")) {
        for (auto& lj : j["layers"]) c->layers.push_back(ParseLayer(lj, ctx));
    } else {
        // Without "layers" the whole document is read as one layer, with "states" and
        // "transitions" next to "parameters".
        c->layers.push_back(ParseLayer(j, ctx));
    }
    // An undeclared parameter would read as 0 at run time, making "ifNot" hold and "if" fail
    // without a word, so a misspelt name is refused here.
    for (auto& layer : c->layers)
        for (auto& t : layer.transitions)
            for (auto& cond : t.conditions) {
                bool known = false;
                for (auto& p : c->parameters) known = known || p.name == cond.parameter;
                if (!known) {
                    ctx.field = "transition " + t.from + " -> " + t.to;
                    ctx.Fail("no parameter '" + cond.parameter + "'");
                }
            }
    return c;
}

// The file name goes to FromJson only to label errors.
void RegisterControllerLoader() {
    Resources::RegisterLoader<AnimatorController>({".json"}, [](const std::string& file, const std::string& path) {
        return AnimatorController::FromJson(*Resources::LoadJson(path), file);
    });
}

} // namespace eng
