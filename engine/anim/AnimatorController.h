#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"

namespace eng {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
};

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: the state holds the pose
    float speed = 1;
    // Behaviour types and their fields, instantiated per animator.
    std::vector<nlohmann::json> behaviours;
};

struct AnimatorLayerDef {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    const AnimatorStateDef* Find(const std::string& state) const;
};

// A state machine asset (JSON):
//   {"parameters": [{"name": "succ", "type": "bool"}, {"name": "Click", "type": "trigger"}],
//    "layers": [{"name": "Base", "default": "Idle",
//      "states": [{"name": "Idle", "clip": "anims/idle"}, {"name": "Succ", "clip": "anims/succ",
//                  "behaviours": [{"type": "GuideEraseAnim", "ErasePercent": 0.5}]}],
//      "transitions": [{"from": "Idle", "to": "Succ", "conditions": [{"param": "succ", "mode": "if"}]},
//                      {"from": "Succ", "to": "Idle", "exitTime": 1}]}]}
// A single-layer controller may put "default", "states" and "transitions" at the top.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDef> layers;

    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& file);
};

void RegisterControllerLoader();

} // namespace eng
