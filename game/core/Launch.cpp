/*
 * Waits half a second and two frames, loads "Main", then waits two frames and half a second more
 * before removing itself.
 */
#include "game/core/Launch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Launch::Start() {
    // A copy must not load the scene a second time.
    if (IsCopy()) return;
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
