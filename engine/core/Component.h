#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Transform;

// A part of a game object. Plain components have no lifecycle; Behaviour adds it.
class Component : public Object {
public:
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const override;

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

private:
    friend class GameObject;
    GameObject* m_gameObject = nullptr;
};

} // namespace eng
