#include "game/core/Launch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

eng::Ref<Launch> Launch::Instance;

void Launch::Awake() {
    if (Instance && Instance.Get() != this) {
        // The start-up scene was opened again: the first start-up object carries on.
        m_isCopy = true;
        eng::Destroy(gameObject());
        return;
    }
    eng::DontDestroyOnLoad(gameObject());
    Instance = this;
}

void Launch::Start() {
    if (m_isCopy) return;
    StartRoutine(StartUp(), "StartUp");
}

eng::Routine Launch::StartUp() {
    co_await eng::WaitSeconds(0.5f);
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    eng::Engine::Get().LoadScene("Main");
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    co_await eng::WaitSeconds(0.5f);
    Close();
}

void Launch::Close() {
    Instance = nullptr;
    eng::Destroy(gameObject());
}

void Launch::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}
