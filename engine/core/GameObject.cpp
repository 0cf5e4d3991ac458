/*
 * Builds scene objects, attaches their components and drives behaviour callbacks as parts of the
 * tree switch on and off. Create hands a new object to its scene, then links it under a parent or
 * among the roots; Attach adds components and wakes behaviours; SetActive starts the subtree walks
 * that enable or disable them. Objects made while a construction scope is open hold their
 * callbacks back until Activate clears their mark and wakes the tree. Callbacks may change the
 * tree, so the walks use copied lists and test the state again as they go.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ConstructionScope.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {
namespace {
// A depth rather than a flag, so scopes can nest: with two open, closing the inner one leaves 1
// and Open still returns true.
int g_constructionDepth = 0;
}

ConstructionScope::ConstructionScope() { ++g_constructionDepth; }
ConstructionScope::~ConstructionScope() { --g_constructionDepth; }
bool ConstructionScope::Open() { return g_constructionDepth > 0; }

void ConstructionScope::Activate(GameObject* root) {
    if (!root) return;
    // The mark goes from the whole tree before any callback runs, since ActivateTree returns at
    // once for an object that still carries it.
    root->ForEachInTree([](GameObject* o) { o->m_constructing = false; });
    if (root->activeInHierarchy()) root->ActivateTree();
}

GameObject::GameObject() {
    // Read once at birth: an object made inside a scope stays marked after the scope closes, until
    // Activate reaches it.
    m_constructing = ConstructionScope::Open();
    auto t = std::make_unique<Transform>();
    t->m_gameObject = this;
    m_transform = t.get();
    // The transform goes in first and so holds index 0, which Attach relies on when it swaps in
    // another transform kind.
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->m_name = std::move(name);
    Scene* scene = parent ? parent->gameObject()->scene() : &Engine::Get().activeScene();
    go->m_scene = scene;
    // Ownership passes to the scene here; go stays valid because only the owning pointer moves,
    // not the object.
    scene->Adopt(std::move(owned));
    if (parent) {
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
    } else {
        scene->AddRoot(go);
    }
    Transform::MarkHierarchyChanged();
    return go;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = m_transform; t; t = t->parent())
        if (!t->gameObject()->m_activeSelf) return false;
    return true;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        // A derived transform kind takes the old one's place in the hierarchy.
        Transform* old = m_transform;
        t->CopyPlacementFrom(*old);
        t->m_parent = old->m_parent;
        t->m_children = std::move(old->m_children);
        for (auto* c : t->m_children) c->m_parent = t;
        if (t->m_parent) std::replace(t->m_parent->m_children.begin(), t->m_parent->m_children.end(), old, t);
        m_transform = t;
        // This assignment destroys the old transform, so its placement, parent and children must
        // be taken over, and the links from both sides redirected, before it.
        m_components[0] = std::move(component);
        Transform::MarkHierarchyChanged();
        return raw;
    }
    m_components.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        // Registration happens even for an inactive or marked object; only the waking waits.
        Engine::Get().Register(b);
        if (!m_constructing && activeInHierarchy()) Wake(b);
    }
    return raw;
}

// Awake once, then OnEnable (queueing Start) while the behaviour is enabled and its object
// still active: a callback may have switched either off.
void GameObject::Wake(Behaviour* b) {
    if (!b->m_awoken) {
        // Set before the call, so an Awake that switches its own object off and on again comes
        // back here without running twice.
        b->m_awoken = true;
        Engine::Guard("Awake", b, [b] { b->Awake(); });
    }
    if (b->m_enabled && !b->m_enabledCalled && activeInHierarchy()) {
        b->m_enabledCalled = true;
        Engine::Guard("OnEnable", b, [b] { b->OnEnable(); });
        Engine::Get().QueueStart(b);
    }
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(m_components.begin(), m_components.end(), [&](auto& c) { return c.get() == component; });
    // Erasing the owning pointer destroys the component; a pointer this object does not own is
    // ignored.
    if (it != m_components.end()) m_components.erase(it);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Callbacks follow the effective state, not the flag. Switching on a child of an inactive
    // parent stores the flag, but was and now are both false, so nothing runs until the parent
    // comes on.
    bool was = activeInHierarchy();
    m_activeSelf = active;
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now) ActivateTree();
    else DeactivateTree();
}

void GameObject::ActivateTree() {
    if (m_constructing) return;
    std::vector<Component*> comps;
    // A callback may add components and make m_components reallocate, so the loop walks a copy;
    // Attach itself wakes a behaviour added meanwhile.
    for (auto& c : m_components) comps.push_back(c.get());
    for (Component* c : comps) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) continue;
        // An earlier callback may have switched this object or an ancestor off; the remaining
        // behaviours then wait for the next activation.
        if (!activeInHierarchy()) return;
        Wake(b);
    }
    // Held as Refs because a callback in one child may destroy a later sibling, which then reads
    // as empty and is skipped.
    std::vector<Ref<GameObject>> children;
    for (auto* t : m_transform->children()) children.emplace_back(t->gameObject());
    for (auto& child : children)
        if (child && child->m_activeSelf && activeInHierarchy()) child->ActivateTree();
}

void GameObject::DeactivateTree() {
    std::vector<Component*> comps;
    for (auto& c : m_components) comps.push_back(c.get());
    auto& routines = Engine::Get().routines();
    for (Component* c : comps) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) continue;
        // OnDisable only answers an OnEnable that was called. Clearing the flag lets the next
        // activation call OnEnable again, while routines stop either way.
        if (b->m_enabledCalled) {
            b->m_enabledCalled = false;
            Engine::Guard("OnDisable", b, [b] { b->OnDisable(); });
        }
        routines.StopAll(b);
    }
    std::vector<Ref<GameObject>> children;
    for (auto* t : m_transform->children()) children.emplace_back(t->gameObject());
    // A child switched off by its own flag was already inactive, so its subtree is left alone.
    for (auto& child : children)
        if (child && child->m_activeSelf) child->DeactivateTree();
}

void GameObject::ForEachInTree(const std::function<void(GameObject*)>& fn) {
    std::vector<GameObject*> all{this};
    // The list grows while it is scanned, hence the index: push_back would invalidate iterators. A
    // root R with children A and B, where A has a child C, gives R, A, B, C, and fn runs only once
    // the list is complete.
    for (size_t i = 0; i < all.size(); ++i)
        for (auto* t : all[i]->m_transform->children()) all.push_back(t->gameObject());
    for (auto* o : all) fn(o);
}

bool GameObject::SendMessage(const std::string& method, const Variant& arg) {
    std::vector<Ref<Component>> comps;
    for (auto& c : m_components) comps.emplace_back(c.get());
    bool any = false;
    // An empty Variant means no argument, so the span has length 0; otherwise it covers the
    // caller's value without copying it.
    std::span<const Variant> args(&arg, std::holds_alternative<std::monostate>(arg) ? 0 : 1);
    for (auto& c : comps) {
        if (!c) continue;
        const TypeInfo* type = TypeRegistry::Of(*c);
        if (!type || !type->FindMethod(method)) continue;
        // Set before the call, so the result tells whether a receiver exists, not how its call
        // went.
        any = true;
        Engine::Guard(method.c_str(), c.Get(), [&] { TypeRegistry::CallMethod(*c, method, args); });
    }
    if (!any) Log::Error("SendMessage ", method, " has no receiver on '", m_name, "'");
    return any;
}

namespace {

// Depth first, parent before children, with siblings in order. An inactive object ends the search
// of its whole subtree.
GameObject* FindInTree(GameObject* go, const std::function<bool(GameObject*)>& match) {
    if (!go->activeInHierarchy()) return nullptr;
    if (match(go)) return go;
    for (auto* t : go->transform()->children())
        if (auto* found = FindInTree(t->gameObject(), match)) return found;
    return nullptr;
}

GameObject* FindAnywhere(const std::function<bool(GameObject*)>& match) {
    Engine& e = Engine::Get();
    // The active scene is searched first, so its match wins over one in the persistent scene.
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (auto* root : s->roots())
            if (auto* found = FindInTree(root, match)) return found;
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos)
        return FindAnywhere([&](GameObject* o) { return o->name() == nameOrPath; });
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    // For "/Canvas/GameScreen" the leading slash is already gone, slash is 6, rootName is "Canvas"
    // and rest is "GameScreen".
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Engine& e = Engine::Get();
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (auto* root : s->roots()) {
            // Roots may share a name, so the search goes on when one of them lacks the path or
            // leads to an inactive object.
            if (root->name() != rootName) continue;
            Transform* t = root->transform()->Find(rest);
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindAnywhere([&](GameObject* o) { return o->CompareTag(tag); });
}

} // namespace eng
