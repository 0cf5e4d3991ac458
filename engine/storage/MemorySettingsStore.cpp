/*
 * Keeps settings in a map whose values are either an int or a string, so the kind of a key is that
 * of its last write. Reads go through find and never insert; they return the caller's default for
 * a missing key and, with a warning, for one of the other kind.
 */
#include "engine/storage/MemorySettingsStore.h"

#include "engine/core/Log.h"

namespace eng {

int MemorySettingsStore::GetInt(const std::string& key, int def) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    Log::Warning("Setting \"", key, "\" holds text, not a number; read as ", def);
    return def;
}

// Assignment replaces the whole variant, so a key that held text becomes a number without any
// warning.
void MemorySettingsStore::SetInt(const std::string& key, int v) { m_values[key] = v; }

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& def) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    Log::Warning("Setting \"", key, "\" holds a number, not text; read as \"", def, "\"");
    return def;
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& v) { m_values[key] = v; }

bool MemorySettingsStore::HasKey(const std::string& key) { return m_values.count(key) > 0; }

StoredKind MemorySettingsStore::KindOf(const std::string& key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return StoredKind::None;
    return std::holds_alternative<int>(it->second) ? StoredKind::Int : StoredKind::Text;
}

} // namespace eng
