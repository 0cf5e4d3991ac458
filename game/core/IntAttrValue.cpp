#include "game/core/IntAttrValue.h"

#include "engine/storage/SettingsStore.h"

IntAttrValue::IntAttrValue(std::string name, int defaultValue)
    : AttrValueBase(std::move(name)), m_default(defaultValue) {}

void IntAttrValue::SetValue(int v) {
    m_value = v;
    eng::SettingsStore::Current().SetInt(Name(), v);
    Notify(m_value);
}

void IntAttrValue::Init() {
    m_value = eng::SettingsStore::Current().GetInt(Name(), m_default);
    SetValue(m_value);
}

void IntAttrValue::Refresh() { Notify(m_value); }
