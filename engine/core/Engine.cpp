/*
 * Runs the game frame by frame: Frame advances the clock, then goes through hooks, starts,
 * updates, routines and destroys in a fixed order. Behaviours are listed by raw pointer and know
 * their own index; one that leaves turns its entry into null, and the list is compacted only after
 * a pass, so indexes hold while callbacks run. Destroy and LoadScene just record a request, which
 * Frame carries out after rendering. Lifecycle callbacks and hooks called here go through Guard,
 * which logs a std::exception and lets the frame go on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine()
    : m_active(std::make_unique<Scene>("Untitled")),
      m_persistent(std::make_unique<Scene>("DontDestroyOnLoad")),
      m_routines(std::make_unique<RoutineScheduler>()) {
    g_engine = this;
}

Engine::~Engine() {
    // The scenes are emptied while the systems, the scheduler and Get still work, because
    // OnDestroy callbacks and the Behaviour destructor may use them. The global pointer is cleared
    // last.
    ClearScene(*m_active);
    ClearScene(*m_persistent);
    m_systems.clear();
    m_routines.reset();
    m_active.reset();
    m_persistent.reset();
    g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) throw std::logic_error("no engine is running");
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::Guard(const char* what, const Object* who, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // `who` is read after fn has thrown, so it must outlive the call. It is null for hooks and
        // scene loading.
        std::string type = who ? TypeRegistry::NameOf(typeid(*who)) : std::string();
        Log::Error(what, who ? " on '" + who->name() + "' (" + type + ")" : std::string(), ": ", e.what());
    }
}

void Engine::Frame(float realDelta) {
    m_time.Advance(realDelta);
    RunHooks(FrameHook::Input);
    RunHooks(FrameHook::Physics);
    RunStarts();
    RunUpdates(false);
    m_routines->Tick(false);
    m_routines->TickInvokes();
    RunHooks(FrameHook::Tweens);
    RunHooks(FrameHook::Animation);
    RunUpdates(true);
    RunHooks(FrameHook::Render);
    m_routines->Tick(true);
    ProcessDestroys();
    if (m_hasPendingScene) {
        // Cleared before loading, so a LoadScene made during the load stays pending for the next
        // frame.
        m_hasPendingScene = false;
        LoadSceneNow(m_pendingScene);
    }
    RunHooks(FrameHook::AfterFrame);
}

void Engine::Register(Behaviour* b) {
    b->m_registryIndex = static_cast<int>(m_behaviours.size());
    m_behaviours.push_back(b);
}

void Engine::Unregister(Behaviour* b) {
    int i = b->m_registryIndex;
    // A behaviour that was never registered has index -1 and is passed over. Writing null rather
    // than erasing keeps the other indexes valid during RunUpdates.
    if (i >= 0 && i < static_cast<int>(m_behaviours.size()) && m_behaviours[i] == b) {
        m_behaviours[i] = nullptr;
        m_behavioursDirty = true;
    }
    b->m_registryIndex = -1;
}

void Engine::QueueStart(Behaviour* b) {
    // m_started limits Start to once in a component's life; m_startQueued keeps one that is
    // toggled off and on from being queued twice.
    if (b->m_started || b->m_startQueued) return;
    b->m_startQueued = true;
    m_startQueue.emplace_back(b);
}

void Engine::RunStarts() {
    // Components queued while these Starts run wait for the next frame.
    std::vector<Ref<Behaviour>> queue;
    queue.swap(m_startQueue);
    for (auto& ref : queue) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        b->m_startQueued = false;
        // A component that is disabled when its turn comes leaves the queue unstarted; enabling it
        // later queues it again.
        if (b->m_started || !b->isActiveAndEnabled()) continue;
        b->m_started = true;
        Guard("Start", b, [b] { b->Start(); });
    }
}

void Engine::RunUpdates(bool late) {
    // The count is fixed up front, so behaviours added by an update wait for the next pass. Access
    // is by index because such an addition can reallocate the vector.
    size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (!b || !b->m_started || !b->isActiveAndEnabled()) continue;
        if (late) Guard("LateUpdate", b, [b] { b->LateUpdate(); });
        else Guard("Update", b, [b] { b->Update(); });
    }
    if (m_behavioursDirty) {
        std::erase(m_behaviours, nullptr);
        for (size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i]->m_registryIndex = static_cast<int>(i);
        m_behavioursDirty = false;
    }
}

void Engine::RunHooks(FrameHook point) {
    // The functions are copied first, so a hook may add or remove hooks while these run. One
    // removed midway still gets its call in this round.
    std::vector<std::function<void()>> fns;
    for (auto& h : m_hooks)
        if (h.point == point) fns.push_back(h.fn);
    for (auto& fn : fns) Guard("frame hook", nullptr, fn);
}

int Engine::AddHook(FrameHook point, std::function<void()> fn) {
    int id = m_nextHook++;
    m_hooks.push_back({id, point, std::move(fn)});
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(m_hooks, [id](auto& h) { return h.id == id; });
}

int Engine::AddIdleCheck(std::function<double()> fn) {
    int id = m_nextHook++;
    m_idleChecks.push_back({id, std::move(fn)});
    return id;
}

void Engine::RemoveIdleCheck(int id) {
    std::erase_if(m_idleChecks, [id](auto& c) { return c.id == id; });
}

// At a time scale of 0.5, 2 game seconds take 4 real ones. While time is stopped a future moment
// never arrives, hence infinity.
double Engine::RealSecondsUntil(double gameTime) const {
    double left = gameTime - m_time.time;
    if (left <= 0) return 0;
    if (m_time.timeScale <= 0) return std::numeric_limits<double>::infinity();
    return left / m_time.timeScale;
}

double Engine::SecondsUntilDue() const {
    if (!m_startQueue.empty() || m_hasPendingScene) return 0;
    double soonest = m_routines->SecondsUntilDue(*this);
    for (const PendingDestroy& d : m_destroys)
        if (d.slot->object) soonest = std::min(soonest, RealSecondsUntil(d.due));
    for (const IdleCheck& c : m_idleChecks) {
        // Nothing can be sooner than now, so the remaining checks are not asked.
        if (soonest <= 0) break;
        soonest = std::min(soonest, c.fn());
    }
    return std::max(soonest, 0.0);
}

void Engine::Destroy(Object* obj, float delay) {
    if (!obj) return;
    // Holding the slot instead of the pointer lets ProcessDestroys see that the object has gone in
    // the meantime. A negative delay counts as 0.
    m_destroys.push_back({obj->Slot(), m_time.time + std::max(delay, 0.0f)});
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; those go in the same frame, within reason.
    for (int pass = 0; pass < 16; ++pass) {
        // Due entries are taken out of m_destroys before anything is destroyed, since an OnDestroy
        // may append to that vector. After 16 passes the rest waits for the next frame.
        std::vector<std::shared_ptr<ObjectSlot>> due;
        std::erase_if(m_destroys, [&](PendingDestroy& d) {
            if (!d.slot->object) return true;
            if (d.due > m_time.time) return false;
            due.push_back(d.slot);
            return true;
        });
        if (due.empty()) break;
        // Destroying one object can take others in the list with it, such as its children, so each
        // slot is checked again.
        for (auto& slot : due)
            if (slot->object) DestroyImmediate(slot->object);
    }
    if (m_behavioursDirty) {
        std::erase(m_behaviours, nullptr);
        for (size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i]->m_registryIndex = static_cast<int>(i);
        m_behavioursDirty = false;
    }
}

void Engine::DestroyImmediate(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
}

void Engine::DestroyObjectNow(GameObject* go) {
    if (go->m_destroyPending) return;
    // The whole tree is marked before any callback runs, so a callback that destroys an object in
    // it returns at once instead of starting over.
    go->ForEachInTree([](GameObject* o) { o->m_destroyPending = true; });
    if (go->activeInHierarchy() && !go->m_constructing) go->DeactivateTree();
    // OnDestroy runs over this copy while every object of the tree still exists; unlinking and
    // freeing come after.
    std::vector<GameObject*> tree;
    go->ForEachInTree([&](GameObject* o) { tree.push_back(o); });
    for (GameObject* o : tree) {
        for (auto& c : o->m_components) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b) continue;
            m_routines->StopAll(b);
            m_routines->CancelInvoke(b, nullptr);
            if (b->m_awoken) {
                // Cleared first, so OnDestroy cannot run twice and a SetEnabled inside it triggers
                // no callbacks.
                b->m_awoken = false;
                Guard("OnDestroy", b, [b] { b->OnDestroy(); });
            }
        }
    }
    // Unlink from the parent or the scene's roots, then free the subtree.
    Transform* t = go->transform();
    Scene* scene = go->scene();
    if (t->m_parent) std::erase(t->m_parent->m_children, t);
    else scene->RemoveRoot(go);
    t->m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> doomed;
    go->ForEachInTree([&](GameObject* o) { doomed.push_back(o->scene()->Release(o)); });
    Transform::MarkHierarchyChanged();
    // Children are freed before parents so no transform outlives the one it points at.
    while (!doomed.empty()) doomed.pop_back();
}

void Engine::DestroyComponentNow(Component* c) {
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("A Transform cannot be destroyed; destroy its game object instead ('", c->name(), "')");
        return;
    }
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // True only while an OnEnable has had no matching OnDisable.
        if (b->m_enabledCalled) {
            b->m_enabledCalled = false;
            Guard("OnDisable", b, [b] { b->OnDisable(); });
        }
        m_routines->StopAll(b);
        m_routines->CancelInvoke(b, nullptr);
        if (b->m_awoken) {
            b->m_awoken = false;
            Guard("OnDestroy", b, [b] { b->OnDestroy(); });
        }
    }
    go->RemoveComponent(c);
}

void Engine::ClearScene(Scene& scene) {
    // DestroyObjectNow removes roots from the scene's own list, so the loop needs a copy. The Refs
    // turn empty for roots that an earlier OnDestroy already destroyed.
    std::vector<Ref<GameObject>> roots(scene.roots().begin(), scene.roots().end());
    for (auto& r : roots)
        if (r) DestroyObjectNow(r.Get());
}

void Engine::LoadScene(const std::string& name) {
    m_pendingScene = name;
    m_hasPendingScene = true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    if (!m_sceneLoader) {
        Log::Error("Scene '", name, "' cannot be loaded: no scene loader is set");
        return false;
    }
    if (m_sceneExists && !m_sceneExists(name)) {
        // The current scene stays, as it would on a phone asked for a scene it lacks.
        Log::Error("Scene '", name, "' not found");
        return false;
    }
    ClearScene(*m_active);
    m_active = std::make_unique<Scene>(name);
    bool ok = false;
    // If the loader throws, ok stays false and the load counts as failed. The old scene is gone by
    // then, and the new one stays active with whatever was built.
    Guard("LoadScene", nullptr, [&] { ok = m_sceneLoader(name, *m_active); });
    if (ok) Log::Info("Scene ", name, " loaded");
    else Log::Error("Scene '", name, "' could not be loaded");
    return ok;
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Scenes hold whole trees, so passing a child moves everything under its root.
    GameObject* root = obj->transform()->root()->gameObject();
    if (root->scene() == m_persistent.get()) return;
    Scene* from = root->scene();
    from->RemoveRoot(root);
    root->ForEachInTree([&](GameObject* o) {
        // Ownership passes from one scene to the other without destroying the object, so pointers
        // to it stay valid.
        m_persistent->Adopt(from->Release(o));
        o->m_scene = m_persistent.get();
    });
    m_persistent->AddRoot(root);
}

} // namespace eng
