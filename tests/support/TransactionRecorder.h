#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/storage/MemorySettingsStore.h"

namespace eng::test {

// An in-memory store that notes which keys each transaction wrote, so a test can tell that
// the writes of one player action reach the disk together.
class TransactionRecorder final : public SettingsStore {
public:
    int GetInt(const std::string& key, int def) override { return m_values.GetInt(key, def); }
    void SetInt(const std::string& key, int v) override {
        Note(key);
        m_values.SetInt(key, v);
    }
    std::string GetString(const std::string& key, const std::string& def) override { return m_values.GetString(key, def); }
    void SetString(const std::string& key, const std::string& v) override {
        Note(key);
        m_values.SetString(key, v);
    }
    bool HasKey(const std::string& key) override { return m_values.HasKey(key); }
    StoredKind KindOf(const std::string& key) override { return m_values.KindOf(key); }
    void BeginTransaction() override {
        if (m_depth++ == 0) m_transactions.emplace_back();
    }
    void CommitTransaction() override { --m_depth; }

    // Whether one transaction wrote every one of the keys.
    bool WroteTogether(const std::set<std::string>& keys) const {
        for (const auto& written : m_transactions) {
            bool all = true;
            for (const auto& key : keys) all = all && written.count(key) > 0;
            if (all) return true;
        }
        return false;
    }

private:
    void Note(const std::string& key) {
        if (m_depth > 0) m_transactions.back().insert(key);
    }

    MemorySettingsStore m_values;
    std::vector<std::set<std::string>> m_transactions;
    int m_depth = 0;
};

} // namespace eng::test
