#pragma once

namespace eng {

class GameObject;

// While a scope is open, new objects get no Awake or OnEnable: a prefab or a scene is
// built and its fields and references are set first, then Activate runs the callbacks
// over the finished tree, as if it had appeared whole.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

    static bool Open();
    // Ends construction of the tree under root and runs Awake and OnEnable where active.
    static void Activate(GameObject* root);
};

} // namespace eng
