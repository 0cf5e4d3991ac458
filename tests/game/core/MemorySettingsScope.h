#pragma once
#include <memory>

#include "engine/storage/MemorySettingsStore.h"

// Makes a fresh in-memory store the current one for as long as it lives, so each test
// starts from a first install and can look at what was written.
class MemorySettingsScope {
public:
    MemorySettingsScope() {
        auto store = std::make_unique<eng::MemorySettingsStore>();
        m_store = store.get();
        eng::SettingsStore::SetCurrent(std::move(store));
    }
    ~MemorySettingsScope() { eng::SettingsStore::SetCurrent(nullptr); }
    MemorySettingsScope(const MemorySettingsScope&) = delete;
    MemorySettingsScope& operator=(const MemorySettingsScope&) = delete;

    eng::MemorySettingsStore& Store() { return *m_store; }

private:
    eng::MemorySettingsStore* m_store;
};
