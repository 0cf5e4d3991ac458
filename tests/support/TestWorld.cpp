/*
 * Drives a headless engine for tests by injecting input and then stepping frames, so an injected
 * change has been through a frame before the test goes on. The world-point helpers convert to
 * screen pixels and hand over to the screen versions, and taps and drags are built from press,
 * move and release. Touches share a map of last positions, which lets a finger be lifted without
 * naming a place.
 */
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CoreTypes.h"
#include "engine/input/Input.h"

namespace eng::test {
namespace {

constexpr float FrameStep = 1.0f / 60.0f;

// Taking off 1e-3 before rounding up keeps float error from adding a frame: 0.25 s gives 15
// frames, and 0 s gives the minimum of 1.
int FramesFor(float seconds) { return std::max(1, static_cast<int>(std::ceil(seconds / FrameStep - 1e-3f))); }

} // namespace

TestWorld::TestWorld() {
    Log::SetStderr(false);
    RegisterCoreTypes();
    engine = std::make_unique<Engine>();
}

TestWorld::~TestWorld() { engine.reset(); }

void TestWorld::Restart() {
    // The old engine goes first; assigning straight away would build the new one while the old
    // still lives.
    engine.reset();
    engine = std::make_unique<Engine>();
    m_touchAt.clear();
}

void TestWorld::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->Frame(dt);
}

void TestWorld::Seconds(float seconds, float dt) {
    // The slack of 1e-6 keeps rounding in the clock from costing one more frame.
    double end = engine->time().realtime + seconds - 1e-6;
    while (engine->time().realtime < end) engine->Frame(dt);
}

Vector2 TestWorld::ToScreen(Vector2 world) { return Input::WorldToScreen(Vector3(world)).xy(); }
Vector2 TestWorld::ToWorld(Vector2 screen) { return Input::ScreenToWorld(Vector3(screen)).xy(); }

void TestWorld::PressScreen(Vector2 screen) {
    Input::InjectPointerDown(screen);
    Frames(1);
}

void TestWorld::MoveScreen(Vector2 screen, float seconds) {
    Vector2 from = Input::mousePosition().xy();
    int steps = FramesFor(seconds);
    // Counting from 1 moves the pointer in the first frame already and ends with t = 1, on the
    // target.
    for (int i = 1; i <= steps; ++i) {
        Input::InjectPointerMove(Vector2::Lerp(from, screen, static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
}

void TestWorld::Release() {
    Input::InjectPointerUp();
    Frames(1);
}

void TestWorld::TapScreen(Vector2 screen) {
    PressScreen(screen);
    Release();
}

void TestWorld::Press(Vector2 world) { PressScreen(ToScreen(world)); }
void TestWorld::Move(Vector2 world, float seconds) { MoveScreen(ToScreen(world), seconds); }
void TestWorld::Tap(Vector2 world) { TapScreen(ToScreen(world)); }

void TestWorld::Drag(Vector2 from, Vector2 to, float seconds) {
    Press(from);
    Move(to, seconds);
    Release();
}

void TestWorld::TouchDown(int fingerId, Vector2 world) {
    m_touchAt[fingerId] = ToScreen(world);
    Input::InjectTouch(fingerId, TouchPhase::Began, m_touchAt[fingerId]);
    Frames(1);
}

void TestWorld::TouchMove(int fingerId, Vector2 world) {
    m_touchAt[fingerId] = ToScreen(world);
    Input::InjectTouch(fingerId, TouchPhase::Moved, m_touchAt[fingerId]);
    Frames(1);
}

void TestWorld::TouchUp(int fingerId) {
    Input::InjectTouch(fingerId, TouchPhase::Ended, m_touchAt[fingerId]);
    m_touchAt.erase(fingerId);
    Frames(1);
}

void TestWorld::PressKey(Key key) {
    Input::InjectKey(key, true);
    Frames(1);
    Input::InjectKey(key, false);
    Frames(1);
}

} // namespace eng::test
