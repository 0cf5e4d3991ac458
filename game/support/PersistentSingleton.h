#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A component of which one copy lives: the first copy made becomes Instance and its object
// survives scene loads; a copy made while Instance is live (the scene that carries it was
// opened again) destroys its object at once and does nothing else, not even in OnDestroy.
// The services (GamePlay, Ads, StatsWrapper, the analysis and banner components, ...) derive
// from it and are reached through T::Instance, empty once the live copy is gone.
//
// Subclasses put what the live copy does when made and when destroyed in AwakeInstance and
// OnDestroyInstance, and return early from their other lifecycle calls when IsCopy().
template <typename T> class PersistentSingleton : public eng::Behaviour {
public:
    static eng::Ref<T> Instance;

    void Awake() final {
        if (Instance && Instance.Get() != this) {
            m_isCopy = true;
            eng::GameObject* kept = KeptObject();
            eng::Destroy(kept ? kept : gameObject());
            return;
        }
        Instance = static_cast<T*>(this);
        if (eng::GameObject* kept = KeptObject()) eng::DontDestroyOnLoad(kept);
        AwakeInstance();
    }

    void OnDestroy() final {
        if (m_isCopy || Instance.Get() != this) return;
        OnDestroyInstance();
        Instance = nullptr;
    }

protected:
    // Made while another copy was live: on its way out.
    bool IsCopy() const { return m_isCopy; }

    virtual void AwakeInstance() {}
    // Runs while Instance still names this copy.
    virtual void OnDestroyInstance() {}
    // The object that survives scene loads, and that a copy destroys: the component's own by
    // default; none for a component that lives with its scene.
    virtual eng::GameObject* KeptObject() { return gameObject(); }

private:
    bool m_isCopy = false;
};

template <typename T> eng::Ref<T> PersistentSingleton<T>::Instance;
