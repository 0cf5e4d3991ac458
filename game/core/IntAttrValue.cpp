/*
 * Keeps one integer inside its range on every load and change, writing it to the store before
 * listeners hear of it.
 */
#include "game/core/IntAttrValue.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

IntAttrValue::IntAttrValue(std::string name, int defaultValue, int min, int max)
    : AttrValueBase(std::move(name)), m_default(defaultValue), m_min(min), m_max(std::max(min, max)) {}

// An upside-down range collapses to min, so 5..3 becomes 5..5, because std::clamp needs ordered
// bounds. The current value is not clamped until the next SetValue or Init.
void IntAttrValue::SetRange(int min, int max) {
    m_min = min;
    m_max = std::max(min, max);
}

void IntAttrValue::SetValue(int v) {
    m_value = std::clamp(v, m_min, m_max);
    eng::SettingsStore::Current().SetInt(Name(), m_value);
    Notify(m_value);
}

void IntAttrValue::Init() {
    const int stored = eng::SettingsStore::Current().GetInt(Name(), m_default);
    m_value = std::clamp(stored, m_min, m_max);
    if (m_value != stored)
        eng::Log::Warning("Stored ", Name(), " was ", stored, ", outside ", m_min, "..", m_max, "; it is now ", m_value);
    SetValue(m_value);
}

void IntAttrValue::Refresh() { Notify(m_value); }
