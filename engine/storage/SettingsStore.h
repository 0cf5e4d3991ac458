#pragma once
#include <memory>
#include <string>

namespace eng {

// What a key holds.
enum class StoredKind { None, Int, Text };

// The stored key/value settings the game keeps between runs. Each key holds either an
// integer or a string; reading a key as the other kind logs it and returns the default, as
// does reading a key that was never written (without a log line). Writes are durable when
// the call returns, or, inside a transaction, when the outermost one commits.
// Used from the main thread only.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& key, int def) = 0;
    virtual void SetInt(const std::string& key, int v) = 0;
    virtual std::string GetString(const std::string& key, const std::string& def) = 0;
    virtual void SetString(const std::string& key, const std::string& v) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual StoredKind KindOf(const std::string& key) = 0;

    // The writes between Begin and Commit reach the disk together or not at all: one player
    // action that changes several keys (a purchase takes the coins, raises the price step
    // and grants the vehicle) survives a kill whole or not at all. Calls nest; the outermost
    // Commit writes. Reads inside see the writes made so far. SettingsTransaction pairs them.
    virtual void BeginTransaction() {}
    virtual void CommitTransaction() {}

    // False while the store cannot write its file (a full or read-only disk): changes are
    // then kept in memory, reads see them, and the store keeps trying to write them.
    // RetrySaving tries at once; the app calls it now and then.
    virtual bool CanSave() const { return true; }
    virtual void RetrySaving() {}

    // The store the game reads and writes through. Start-up sets it once the data dir is
    // known; until then (and in code that never sets one) an in-memory store stands in,
    // so a read or write never finds nothing there.
    static SettingsStore& Current();
    // Takes ownership; nullptr drops the current store and the in-memory stand-in returns.
    // Callers must not keep a reference from Current() across this call.
    static void SetCurrent(std::unique_ptr<SettingsStore> store);
};

// One player action's writes as one transaction of the current store, for as long as this
// lives. The store must not be replaced meanwhile.
class SettingsTransaction {
public:
    SettingsTransaction() : m_store(SettingsStore::Current()) { m_store.BeginTransaction(); }
    ~SettingsTransaction() { m_store.CommitTransaction(); }
    SettingsTransaction(const SettingsTransaction&) = delete;
    SettingsTransaction& operator=(const SettingsTransaction&) = delete;

private:
    SettingsStore& m_store;
};

} // namespace eng
