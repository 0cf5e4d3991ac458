#pragma once
#include <map>
#include <string>
#include <variant>

#include "engine/storage/SettingsStore.h"

namespace eng {

// Settings that live only as long as the process: for tests, and the stand-in when no
// settings file can be opened.
class MemorySettingsStore final : public SettingsStore {
public:
    int GetInt(const std::string& key, int def) override;
    void SetInt(const std::string& key, int v) override;
    std::string GetString(const std::string& key, const std::string& def) override;
    void SetString(const std::string& key, const std::string& v) override;
    bool HasKey(const std::string& key) override;
    StoredKind KindOf(const std::string& key) override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> m_values;
};

} // namespace eng
