/*
 * Loading and changing share one path: Init passes the stored text to SetValue, so it notifies as
 * well.
 */
#include "game/core/StringAttrValue.h"

#include "engine/storage/SettingsStore.h"

StringAttrValue::StringAttrValue(std::string name, std::string defaultValue)
    : AttrValueBase(std::move(name)), m_default(std::move(defaultValue)) {}

void StringAttrValue::SetValue(std::string v) {
    // Value and store are updated before Notify, so a listener reads the new text from either.
    m_value = std::move(v);
    eng::SettingsStore::Current().SetString(Name(), m_value);
    Notify(m_value);
}

void StringAttrValue::Init() { SetValue(eng::SettingsStore::Current().GetString(Name(), m_default)); }

void StringAttrValue::Refresh() { Notify(m_value); }
