#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimProperties.h"
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Variant.h"

namespace eng {

class GameObject;
class Object;

// One animated property of the object at `path` below the animated root ("" for the root
// itself). Properties: "position", "position.x", "position.y", "scale", "scale.x",
// "scale.y", "rotation", "active", or a property a component type registered with
// AnimProperties ("color", "alpha", "sprite", ...), named with "component".
struct AnimationCurve {
    std::string path;
    std::string component;
    std::string property;
    bool step = false;  // hold each key until the next instead of blending
    std::vector<std::pair<float, AnimValue>> keys;

    AnimValue Evaluate(float time) const;
};

// A call made when playback passes `time`: the method by name on every component of the
// animated object that has it, with an optional argument.
struct AnimationEventKey {
    float time = 0;
    std::string function;
    Variant arg;
};

// A clip asset (JSON):
//   {"length": 1.0, "loop": false,
//    "curves": [{"path": "finger", "property": "position", "keys": [[0, [0, 0]], [1, [2, 1]]]},
//               {"component": "SpriteRenderer", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}],
//    "events": [{"time": 1.0, "function": "OnSuccAnimFinish"}]}
class AnimationClip : public Asset {
public:
    float length = 1;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEventKey> events;

    // Throws LoadError naming `file` on a malformed clip.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& file);

    // Poses the tree under root at `time` seconds (wrapped for looping clips, clamped else).
    // Targets are resolved by path each time; animators cache them with ResolveTargets.
    void Sample(GameObject* root, float time) const;
    std::vector<Ref<Object>> ResolveTargets(GameObject* root) const;
    void Sample(const std::vector<Ref<Object>>& targets, float time) const;
    // Fires the events whose time lies in [from, to), in clip time (to may exceed length).
    void FireEvents(GameObject* root, float from, float to) const;
    float WrapTime(float time) const;
};

// Registers the loader of clips (".json" files) with Resources.
void RegisterClipLoader();

} // namespace eng
