#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/input/GestureTracker.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

namespace eng {

class Engine;

// The input module's state for one running engine, behind the static Input and Gestures.
// It is made on first use and owned by the two frame hooks it adds, so it dies with its
// engine's hooks: a test's next engine gets a fresh one, with nothing queued or held.
class InputSystem {
public:
    using Conversion = std::function<Vector3(Vector3)>;
    using GestureHandler = std::function<void(std::span<const Finger>)>;

    static constexpr int ReferenceWidth = 720, ReferenceHeight = 1280;
    // A world unit is 100 pixels and the world origin sits at the screen centre.
    static Vector3 DefaultScreenToWorld(Vector3 screen, int width, int height);
    static Vector3 DefaultWorldToScreen(Vector3 world, int width, int height);

    // Null while no engine runs.
    static InputSystem* Current();

    void Queue(InputEvent e) { m_queue.push_back(std::move(e)); }
    const InputState& state() const { return m_state; }
    InputState& state() { return m_state; }
    GestureTracker& gestures() { return m_gestures; }

    void SetScreenSize(int width, int height);
    int screenWidth() const { return m_width; }
    int screenHeight() const { return m_height; }
    void SetScreenToWorld(Conversion fn) { m_screenToWorld = std::move(fn); }
    void SetWorldToScreen(Conversion fn) { m_worldToScreen = std::move(fn); }
    Vector3 ScreenToWorld(Vector3 screen) const;
    Vector3 WorldToScreen(Vector3 world) const;

    int AddGestureHandler(GestureHandler fn);
    void RemoveGestureHandler(int id);
    // The fingers gestures look at this frame: all but blocked and cancelled ones.
    std::vector<Finger> GestureFingers() const;

private:
    explicit InputSystem(Engine* engine) : m_engine(engine) {}
    void ApplyQueue();
    void DispatchGestures();

    Engine* m_engine;
    std::deque<InputEvent> m_queue;
    InputState m_state;
    GestureTracker m_gestures;
    int m_width = ReferenceWidth, m_height = ReferenceHeight;
    Conversion m_screenToWorld, m_worldToScreen;
    std::vector<std::pair<int, GestureHandler>> m_handlers;
};

} // namespace eng
