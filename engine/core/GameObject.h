#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Variant.h"

namespace eng {

class Scene;

// A node of the scene: one Transform and the components added to it. Objects are owned
// by their scene; code keeps them through Ref handles.
class GameObject : public Object {
public:
    // Creates an active object at the root of the active scene (or under a parent).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    // Adds a component; Awake and OnEnable run inside the call when the object is active.
    // Adding a Transform kind replaces the object's transform and keeps its placement.
    template <typename T> T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <typename T> T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : m_transform->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = m_transform; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Calls the bindable method of this name on every component that has one.
    // Returns false (and logs) when no component has it.
    bool SendMessage(const std::string& method, const Variant& arg = {});

    // Active objects only; a name, or a path of names from a root ("Canvas/GameScreen").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class ConstructionScope;
    void ActivateTree();
    void Wake(Behaviour* b);
    void DeactivateTree();
    void ForEachInTree(const std::function<void(GameObject*)>& fn);
    GameObject();
    Component* Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : m_transform->children())
            child->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }

    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_constructing = false;
    bool m_destroyPending = false;
};

template <typename T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return m_gameObject->GetComponents<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }

} // namespace eng
