#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/storage/MemorySettingsStore.h"

namespace eng {
namespace {

// Function-local so that it is built on first use rather than at static-init time; store
// destructors therefore must not log, as the log may already be gone at exit.
std::unique_ptr<SettingsStore>& Slot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

} // namespace

SettingsStore& SettingsStore::Current() {
    auto& store = Slot();
    if (!store) {
        Log::Warning("No settings store was set; settings are kept in memory and not saved");
        store = std::make_unique<MemorySettingsStore>();
    }
    return *store;
}

void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) { Slot() = std::move(store); }

} // namespace eng
