#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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

    std::unique_ptr<Engine> engine;
};

} // namespace eng::test
