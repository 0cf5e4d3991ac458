#pragma once
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsService.h"

namespace eng {

class ServiceHost;

// The game-analytics service on the desktop. Every accepted event is appended at once as one JSON
// object a line to <output dir>/analytics.jsonl (see SetOutputDir), logged as "Analytics: <kind>
// <event_id>", and kept in Events():
//   {"time": "2024-05-01T09:30:00.123Z", "kind": "design", "event_id": "banner:request", "value": 1}
//   {"time": ..., "kind": "progression", "event_id": "Start:game:level:5", "status": "start",
//    "progression01": "game", "progression02": "level", "progression03": "5"}
//   {"time": ..., "kind": "resource", "event_id": "Sink:gold:skin:skin_4", "flow": "sink",
//    "currency": "gold", "amount": 300, "item_type": "skin", "item_id": "skin_4"}
//   {"time": ..., "kind": "ad", "event_id": "show:rewarded_video:firstads:unit", "action": "show",
//    "ad_type": "rewarded_video", "sdk": "firstads", "placement": "unit", "duration_ms": 15000}
// plus "custom_01" once custom dimension 1 is set. Without an output dir events stay in memory.
//
// Settings come from the "game_analytics" section of ServiceSettings unless given here. Like the
// real service it refuses a custom dimension, currency or item type missing from the lists there
// (when a list is given). The remote settings are the "analytics" section of the
// RemoteSettingsFile: its "_simulate" block may hold "delay" (seconds from Initialize, 0.5) and
// "ready" (false: they never arrive).
class AnalyticsStandIn : public AnalyticsService {
public:
    explicit AnalyticsStandIn(ServiceHost& host, std::optional<nlohmann::json> settings = std::nullopt);
    ~AnalyticsStandIn() override;

    void Initialize() override;
    bool IsInitialized() const override { return m_initialized; }
    bool IsRemoteConfigsReady() const override;
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const override;
    int AddRemoteConfigsListener(std::function<void()> onUpdated) override;
    void RemoveRemoteConfigsListener(int id) override;
    void SetCustomDimension01(const std::string& value) override;
    void StartTimer(const std::string& key) override;
    void PauseTimer(const std::string& key) override;
    void ResumeTimer(const std::string& key) override;
    int64_t StopTimer(const std::string& key) override;
    using AnalyticsService::NewAdEvent;
    using AnalyticsService::NewDesignEvent;
    using AnalyticsService::NewProgressionEvent;
    void NewDesignEvent(const std::string& eventId, std::optional<float> value) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01, const std::string& progression02,
                             const std::string& progression03) override;
    void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) override;
    void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement,
                    std::optional<int64_t> durationMs) override;

    // Every event accepted since the service was made, as written.
    const std::vector<nlohmann::json>& Events() const { return m_events; }

    struct Remote;

private:
    void Record(nlohmann::json event);
    bool Accepts(const char* list, const std::string& value, const char* what) const;

    ServiceHost& m_host;
    nlohmann::json m_settings;
    bool m_initialized = false;
    std::optional<std::string> m_dimension01;
    struct Timer {
        double startedAt = 0;
        double counted = 0;
        bool paused = false;
    };
    std::map<std::string, Timer> m_timers;
    std::vector<nlohmann::json> m_events;
    std::shared_ptr<Remote> m_remote;
    std::FILE* m_file = nullptr;
    std::string m_filePath;
};

} // namespace eng
