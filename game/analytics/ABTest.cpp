#include "game/analytics/ABTest.h"

#include <chrono>

#include "engine/core/Random.h"

ABTest::ABTest() = default;
ABTest::~ABTest() = default;

void ABTest::Init(const std::string& name) { Init(name, CurrentMillisecond()); }

void ABTest::Init(const std::string& name, int millisecond) {
    // The draw and the reseed happen at every start, also when a stored group wins, so what the
    // shared generator yields later does not depend on whether this is the first start.
    eng::Random::InitState(static_cast<uint32_t>(millisecond));
    const float draw = eng::Random::value();
    // The drawn group is only the default: an installation that already has one keeps it.
    m_value = std::make_unique<IntAttrValue>(name, draw < 0.5f ? 0 : 1);
    m_value->Init();
}

bool ABTest::A() const { return !m_value || m_value->Value() == 0; }

bool ABTest::B() const { return !A(); }

int ABTest::CurrentMillisecond() {
    // Time zones shift by whole minutes, so the local millisecond is the wall clock's.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<int>(ms.count() % 1000);
}
