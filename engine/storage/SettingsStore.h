#pragma once
#include <memory>
#include <string>

namespace eng {

// The stored key/value settings the game keeps between runs. Each key holds either an
// integer or a string; reading a key as the other kind returns the default, as does
// reading a key that was never written. Writes are durable when the call returns.
// Used from the main thread only.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& key, int def) = 0;
    virtual void SetInt(const std::string& key, int v) = 0;
    virtual std::string GetString(const std::string& key, const std::string& def) = 0;
    virtual void SetString(const std::string& key, const std::string& v) = 0;
    virtual bool HasKey(const std::string& key) = 0;

    // The store the game reads and writes through. Start-up sets it once the data dir is
    // known; until then (and in code that never sets one) an in-memory store stands in,
    // so a read or write never finds nothing there.
    static SettingsStore& Current();
    // Takes ownership; nullptr drops the current store and the in-memory stand-in returns.
    // Callers must not keep a reference from Current() across this call.
    static void SetCurrent(std::unique_ptr<SettingsStore> store);
};

} // namespace eng
