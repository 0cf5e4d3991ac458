#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;

// A set of root objects and everything under them. The engine has the active scene,
// replaced by each scene load, and a persistent one for objects that survive loads.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    const std::vector<GameObject*>& roots() const { return m_roots; }
    int objectCount() const { return static_cast<int>(m_owned.size()); }

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    void Adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> Release(GameObject* obj);
    void AddRoot(GameObject* obj, int index = -1);
    void RemoveRoot(GameObject* obj);

    std::string m_name;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> m_owned;
    std::vector<GameObject*> m_roots;
};

} // namespace eng
