#pragma once
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Vector.h"
#include "engine/input/Key.h"

namespace eng::test {

// A headless engine on a manual clock for one test: 1/60 s a frame unless a test asks
// for another step. Types are registered once per process; objects die with the fixture.
class TestWorld : public ::testing::Test {
protected:
    TestWorld();
    ~TestWorld() override;

    void Frames(int n = 1, float dt = 1.0f / 60.0f);
    // Steps whole frames until at least `seconds` of real time passed.
    void Seconds(float seconds, float dt = 1.0f / 60.0f);
    // Replaces the engine with a fresh one, for table rows that each need an empty world.
    void Restart();

    GameObject* Make(const char* name = "Object", Transform* parent = nullptr) {
        return GameObject::Create(name, parent);
    }

    // The primary pointer at world points, converted as Input converts them (the world
    // camera once the renderer sets it). Each call injects its change and steps one
    // frame, so when it returns the frame has seen it.
    void Press(Vector2 world);
    // Glides from where the pointer is over `seconds`, one step a frame; one frame when 0.
    void Move(Vector2 world, float seconds = 0);
    void Release();
    // Press, a frame, release, a frame.
    void Tap(Vector2 world);
    // Press at `from`, glide to `to`, release there.
    void Drag(Vector2 from, Vector2 to, float seconds = 0.25f);

    // The same in screen pixels, origin bottom left.
    void PressScreen(Vector2 screen);
    void MoveScreen(Vector2 screen, float seconds = 0);
    void TapScreen(Vector2 screen);

    // Fingers on a touch screen, at world points; one frame each.
    void TouchDown(int fingerId, Vector2 world);
    void TouchMove(int fingerId, Vector2 world);
    void TouchUp(int fingerId);

    // Key down, a frame, key up, a frame.
    void PressKey(Key key);

    static Vector2 ToScreen(Vector2 world);
    static Vector2 ToWorld(Vector2 screen);

    std::unique_ptr<Engine> engine;

private:
    std::map<int, Vector2> m_touchAt;
};

} // namespace eng::test
