#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/reflect/SerializeContext.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"

namespace eng {

class GameObject;
class Transform;
class Engine;

// A new tree from a prefab, under `parent` or at the root of the active scene. Awake and
// OnEnable run once the whole tree and its references are in place. Throws LoadError on
// an error of the prefab, leaving nothing behind.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// A copy of a live tree: references inside the tree point to the copies, references
// outside keep their target. The copy keeps the original's names and local placement.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

template <typename T> T* Instantiate(T* original, Transform* parent = nullptr) {
    GameObject* src = original->gameObject();
    int index = 0;
    for (auto& c : src->components()) {
        if (c.get() == original) break;
        ++index;
    }
    GameObject* copy = Instantiate(src, parent);
    return dynamic_cast<T*>(copy->components()[index].get());
}

// Makes the description of a scene that has no file of its own (or nothing).
using SceneMaker = std::function<std::optional<Json>(const std::string& name)>;

// Loads scenes from assets/scenes/<name>.json for Engine::LoadScene; a name with no such file
// is asked of `maker`, if given.
void InstallSceneLoader(Engine& engine, SceneMaker maker = {});

} // namespace eng
