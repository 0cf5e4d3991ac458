/*
 * Each change sets the member, then the store, then calls the listeners, so a listener finds the
 * new value in both.
 */
#include "game/core/BoolAttrValue.h"

#include "engine/storage/SettingsStore.h"

BoolAttrValue::BoolAttrValue(std::string name, bool defaultValue)
    : AttrValueBase(std::move(name)), m_default(defaultValue) {}

void BoolAttrValue::SetValue(bool v) {
    m_value = v;
    eng::SettingsStore::Current().SetInt(Name(), v ? 1 : 0);
    Notify(m_value);
}

void BoolAttrValue::Init() {
    m_value = eng::SettingsStore::Current().GetInt(Name(), m_default ? 1 : 0) != 0;
    // Loading therefore calls the listeners too.
    SetValue(m_value);
}

void BoolAttrValue::Refresh() { Notify(m_value); }
