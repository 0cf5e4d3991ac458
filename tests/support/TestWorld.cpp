#include "tests/support/TestWorld.h"

#include "engine/core/CoreTypes.h"

namespace eng::test {

TestWorld::TestWorld() {
    Log::SetStderr(false);
    RegisterCoreTypes();
    engine = std::make_unique<Engine>();
}

TestWorld::~TestWorld() { engine.reset(); }

void TestWorld::Restart() {
    engine.reset();
    engine = std::make_unique<Engine>();
}

void TestWorld::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->Frame(dt);
}

void TestWorld::Seconds(float seconds, float dt) {
    double end = engine->time().realtime + seconds - 1e-6;
    while (engine->time().realtime < end) engine->Frame(dt);
}

} // namespace eng::test
