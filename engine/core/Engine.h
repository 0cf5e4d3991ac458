#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace eng {

class Behaviour;
class Component;
class GameObject;
class Object;
class RoutineScheduler;
class Scene;

// Points of the frame where the other engine modules plug in their work.
enum class FrameHook { Input, Physics, Tweens, Animation, Render, AfterFrame };

// The running engine: scenes, the frame loop and its clock. One exists at a time (the
// app makes one, each test makes its own); static helpers reach it through Get().
//
// Frame order: input and pointer callbacks -> physics -> Start of new components ->
// Update -> routines and delayed calls -> tweens -> animators -> LateUpdate -> render ->
// end-of-frame routines -> deferred destroys -> a requested scene load.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    void Frame(float realDelta);
    Time::State& time() { return m_time; }
    const Time::State& time() const { return m_time; }

    Scene& activeScene() { return *m_active; }
    Scene& persistentScene() { return *m_persistent; }
    RoutineScheduler& routines() { return *m_routines; }

    // Builds a named scene into a fresh Scene; returns false when there is no such scene.
    using SceneLoader = std::function<bool(const std::string& name, Scene& into)>;
    using SceneExists = std::function<bool(const std::string& name)>;
    void SetSceneLoader(SceneExists exists, SceneLoader loader) {
        m_sceneExists = std::move(exists);
        m_sceneLoader = std::move(loader);
    }
    // Replaces the active scene at the end of the current frame; survivors stay.
    void LoadScene(const std::string& name);
    // Replaces the active scene now; used at start-up and by tests.
    bool LoadSceneNow(const std::string& name);
    void DontDestroyOnLoad(GameObject* obj);

    // Per-engine state of a module (the animators' list, a physics world...), made on
    // first use and destroyed with this engine after its scenes are gone.
    template <typename T> T& GetSystem() {
        auto& slot = m_systems[typeid(T)];
        if (!slot) slot = std::make_shared<T>(*this);
        return *std::static_pointer_cast<T>(slot);
    }
    template <typename T> T* FindSystem() {
        auto it = m_systems.find(typeid(T));
        return it == m_systems.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    int AddHook(FrameHook hook, std::function<void()> fn);
    void RemoveHook(int id);

    // How long, in real seconds, the engine may go without a frame before something it
    // runs is due: 0 when the next frame may change what is seen (a component waits to
    // start, a routine waits for a frame or a condition, a tween or an animator plays),
    // the time to the earliest timer (a routine's wait, a delayed call or destroy), or
    // infinity when only input can change anything. Modules add their answer with
    // AddIdleCheck. The window loop asks it after a frame that drew nothing new, to sleep
    // until input or that time. An Update that changes things on its own clock is not
    // seen here: the loop never sleeps long, so such a change shows a little late, never not.
    double SecondsUntilDue() const;
    int AddIdleCheck(std::function<double()> secondsUntilDue);
    void RemoveIdleCheck(int id);
    // Real seconds until game time reaches `gameTime` at the current time scale.
    double RealSecondsUntil(double gameTime) const;

    // Deferred destruction at the end of the frame, or once `delay` game seconds passed.
    void Destroy(Object* obj, float delay = 0);
    // Destroys at once; only safe outside of the frame's component loops.
    void DestroyImmediate(Object* obj);

    // Calls fn and logs an exception it throws against `what`, so one faulty callback
    // does not stop the frame.
    static void Guard(const char* what, const Object* who, const std::function<void()>& fn);

private:
    friend class GameObject;
    friend class Behaviour;
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void QueueStart(Behaviour* b);
    void RunStarts();
    void RunUpdates(bool late);
    void RunHooks(FrameHook hook);
    void ProcessDestroys();
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ClearScene(Scene& scene);

    Time::State m_time;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<RoutineScheduler> m_routines;
    SceneLoader m_sceneLoader;
    SceneExists m_sceneExists;
    std::string m_pendingScene;
    bool m_hasPendingScene = false;

    std::vector<Behaviour*> m_behaviours;
    bool m_behavioursDirty = false;
    std::vector<Ref<Behaviour>> m_startQueue;

    struct PendingDestroy {
        std::shared_ptr<struct ObjectSlot> slot;
        double due;
    };
    std::vector<PendingDestroy> m_destroys;

    struct Hook {
        int id;
        FrameHook point;
        std::function<void()> fn;
    };
    std::vector<Hook> m_hooks;
    struct IdleCheck {
        int id;
        std::function<double()> fn;
    };
    std::vector<IdleCheck> m_idleChecks;
    std::map<std::type_index, std::shared_ptr<void>> m_systems;
    int m_nextHook = 1;
};

// Shorthands for the calls the game makes most.
inline void Destroy(Object* obj, float delay = 0) { Engine::Get().Destroy(obj, delay); }
inline void DontDestroyOnLoad(GameObject* obj) { Engine::Get().DontDestroyOnLoad(obj); }

} // namespace eng
