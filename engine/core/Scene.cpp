#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

// Objects still here when the scene goes (engine shutdown) are deleted together, without
// callbacks; the engine runs OnDisable and OnDestroy before that when it can.
Scene::~Scene() {
    m_roots.clear();
    m_owned.clear();
}

void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    m_owned[raw] = std::move(obj);
}

std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
    auto it = m_owned.find(obj);
    if (it == m_owned.end()) return nullptr;
    auto owned = std::move(it->second);
    m_owned.erase(it);
    return owned;
}

void Scene::AddRoot(GameObject* obj, int index) {
    if (index < 0 || index >= static_cast<int>(m_roots.size())) m_roots.push_back(obj);
    else m_roots.insert(m_roots.begin() + index, obj);
}

void Scene::RemoveRoot(GameObject* obj) { std::erase(m_roots, obj); }

} // namespace eng
