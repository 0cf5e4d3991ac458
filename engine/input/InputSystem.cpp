#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

constexpr float DefaultPixelsPerUnit = 100;

std::weak_ptr<InputSystem>& Slot() {
    static std::weak_ptr<InputSystem> current;
    return current;
}

// Process-wide, so a handler id from an engine that died never removes one of the next.
int g_nextHandler = 0;

} // namespace

InputSystem* InputSystem::Current() {
    if (!Engine::Exists()) return nullptr;
    Engine& engine = Engine::Get();
    if (auto live = Slot().lock(); live && live->m_engine == &engine) return live.get();
    std::shared_ptr<InputSystem> made(new InputSystem(&engine));
    // The hooks are the owners; Slot only watches, so the system goes with the engine.
    engine.AddHook(FrameHook::Input, [made] { made->ApplyQueue(); });
    // Gesture handlers run after every input hook, so the pointer routing has marked the
    // fingers that pressed on blocking UI, and before any Start or Update.
    engine.AddHook(FrameHook::Physics, [made] { made->DispatchGestures(); });
    Slot() = made;
    return made.get();
}

void InputSystem::ApplyQueue() {
    m_state.BeginFrame();
    while (!m_queue.empty() && m_state.Apply(m_queue.front())) m_queue.pop_front();
    Vector2 centre{m_width * 0.5f, m_height * 0.5f};
    m_gestures.Update(m_state, Time::unscaledTime(), centre,
                      [this](Vector2 screen) { return ScreenToWorld(Vector3(screen)); });
}

void InputSystem::DispatchGestures() {
    if (m_handlers.empty()) return;
    std::vector<Finger> fingers = GestureFingers();
    if (fingers.empty()) return;
    auto handlers = m_handlers;
    // Plain names rather than a structured binding: lambdas capture them on every compiler
    // the fuzz build uses.
    for (auto& handler : handlers) {
        const auto id = handler.first;
        auto& fn = handler.second;
        bool stillAdded = std::any_of(m_handlers.begin(), m_handlers.end(), [id](auto& h) { return h.first == id; });
        if (stillAdded) Engine::Guard("gesture handler", nullptr, [&] { fn(fingers); });
    }
}

void InputSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size ", width, "x", height, " ignored; keeping ", m_width, "x", m_height);
        return;
    }
    m_width = width;
    m_height = height;
}

Vector3 InputSystem::DefaultScreenToWorld(Vector3 screen, int width, int height) {
    return {(screen.x - width * 0.5f) / DefaultPixelsPerUnit, (screen.y - height * 0.5f) / DefaultPixelsPerUnit, 0};
}

Vector3 InputSystem::DefaultWorldToScreen(Vector3 world, int width, int height) {
    return {world.x * DefaultPixelsPerUnit + width * 0.5f, world.y * DefaultPixelsPerUnit + height * 0.5f, 0};
}

Vector3 InputSystem::ScreenToWorld(Vector3 screen) const {
    return m_screenToWorld ? m_screenToWorld(screen) : DefaultScreenToWorld(screen, m_width, m_height);
}

Vector3 InputSystem::WorldToScreen(Vector3 world) const {
    return m_worldToScreen ? m_worldToScreen(world) : DefaultWorldToScreen(world, m_width, m_height);
}

int InputSystem::AddGestureHandler(GestureHandler fn) {
    int id = ++g_nextHandler;
    m_handlers.emplace_back(id, std::move(fn));
    return id;
}

void InputSystem::RemoveGestureHandler(int id) {
    std::erase_if(m_handlers, [id](auto& h) { return h.first == id; });
}

std::vector<Finger> InputSystem::GestureFingers() const {
    std::vector<Finger> out;
    for (const Finger& f : m_gestures.fingers())
        if (!f.blocked && !f.canceled) out.push_back(f);
    return out;
}

} // namespace eng
