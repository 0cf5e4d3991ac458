/*
 * Gives the analytics tests a world whose analytics service writes calls down instead of sending
 * them. AnalyticsWorld installs an empty in-memory settings store and a RecordingAnalytics, which
 * puts events and timer calls into a shared Recorded that the tests read. Tests also steer the
 * service through Recorded: Arrive plays the remote settings coming in, and stopAnswer sets what
 * StopTimer returns. The services sit behind static holders, so the fixture installs them before a
 * test starts any component.
 */
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.h"
#include "engine/storage/MemorySettingsStore.h"
#include "game/analytics/StatsWrapper.h"
#include "game/core/GGame.h"
#include "tests/support/TestWorld.h"

namespace analytics_test {

// What the recording service saw, kept outside it: the service host owns the service itself.
struct Recorded {
    int initializeCalls = 0;
    bool initialized = false;
    bool ready = false;
    std::map<std::string, std::string> remote;
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;
    std::vector<std::string> dimensions;
    // One entry per event: the kind, then its fields in the service's argument order.
    std::vector<std::vector<std::string>> events;
    // "start:key", "pause:key", "resume:key", "stop:key" in call order.
    std::vector<std::string> timerCalls;
    int64_t stopAnswer = 0;

    // The remote settings arrive (or change) and every listener hears of it.
    void Arrive(std::map<std::string, std::string> values) {
        ready = true;
        remote = std::move(values);
        // Works on a copy because a listener may add or remove listeners while it runs, which
        // would otherwise change the map under the loop. A listener removed by an earlier one is
        // still called in this round.
        auto snapshot = listeners;
        for (auto& [id, fn] : snapshot) fn();
    }
};

// Uses %g so that whole amounts read without decimals: 300 becomes "300" and 2.5 becomes "2.5".
// Six significant digits are kept, so 1234567 would read "1.23457e+06".
inline std::string Amount(float amount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(amount));
    return buf;
}

class RecordingAnalytics : public eng::AnalyticsService {
public:
    explicit RecordingAnalytics(std::shared_ptr<Recorded> r) : m_r(std::move(r)) {}

    void Initialize() override {
        ++m_r->initializeCalls;
        m_r->initialized = true;
    }
    bool IsInitialized() const override { return m_r->initialized; }
    bool IsRemoteConfigsReady() const override { return m_r->ready; }
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& def) const override {
        auto it = m_r->remote.find(key);
        // Until ready is set the default comes back, even for a key that remote already holds.
        return m_r->ready && it != m_r->remote.end() ? it->second : def;
    }
    int AddRemoteConfigsListener(std::function<void()> fn) override {
        int id = m_r->nextListener++;
        m_r->listeners[id] = std::move(fn);
        return id;
    }
    void RemoveRemoteConfigsListener(int id) override { m_r->listeners.erase(id); }
    void SetCustomDimension01(const std::string& value) override { m_r->dimensions.push_back(value); }
    void StartTimer(const std::string& key) override { m_r->timerCalls.push_back("start:" + key); }
    void PauseTimer(const std::string& key) override { m_r->timerCalls.push_back("pause:" + key); }
    void ResumeTimer(const std::string& key) override { m_r->timerCalls.push_back("resume:" + key); }
    int64_t StopTimer(const std::string& key) override {
        m_r->timerCalls.push_back("stop:" + key);
        return m_r->stopAnswer;
    }
    using AnalyticsService::NewAdEvent;
    using AnalyticsService::NewDesignEvent;
    using AnalyticsService::NewProgressionEvent;
    // The optional value is dropped, so tests can compare the id only.
    void NewDesignEvent(const std::string& id, std::optional<float>) override { m_r->events.push_back({"design", id}); }
    void NewProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                             const std::string& p3) override {
        const char* name = status == ProgressionStatus::Start ? "start" : status == ProgressionStatus::Complete ? "complete" : "fail";
        std::vector<std::string> e{"progression", name, p1, p2};
        // An empty third part is left out: a two-part event has four fields, a three-part one
        // five.
        if (!p3.empty()) e.push_back(p3);
        m_r->events.push_back(std::move(e));
    }
    void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) override {
        m_r->events.push_back(
            {"resource", flow == ResourceFlow::Source ? "source" : "sink", currency, Amount(amount), itemType, itemId});
    }
    // Action, type and the optional number are not recorded; tests see only the sdk and the
    // placement.
    void NewAdEvent(AdAction, AdType, const std::string& sdk, const std::string& placement, std::optional<int64_t>) override {
        m_r->events.push_back({"ad", sdk, placement});
    }

private:
    std::shared_ptr<Recorded> m_r;
};

// A headless world with a first-install settings store, a clean services locator and the
// recording analytics service.
class AnalyticsWorld : public eng::test::TestWorld {
protected:
    AnalyticsWorld() {
        auto store = std::make_unique<eng::MemorySettingsStore>();
        // A borrowed pointer: SettingsStore owns the store, and this one goes stale as soon as
        // another store is made current.
        settings = store.get();
        eng::SettingsStore::SetCurrent(std::move(store));
        GGame::Game::ResetForTests();
        StatsWrapper::currentRewardedVideoPlacement.clear();
        eng::AnalyticsService::SetCurrent(std::make_unique<RecordingAnalytics>(recorded));
    }
    ~AnalyticsWorld() override {
        // The engine goes first, so components still find a settings store while they are torn
        // down.
        engine.reset();
        eng::SettingsStore::SetCurrent(nullptr);
        GGame::Game::ResetForTests();
    }

    StatsWrapper* StartWrapper(const char* name = "StatsWrapper") { return Make(name)->AddComponent<StatsWrapper>(); }

    std::shared_ptr<Recorded> recorded = std::make_shared<Recorded>();
    eng::MemorySettingsStore* settings = nullptr;
};

} // namespace analytics_test
