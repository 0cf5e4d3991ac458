#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/PlatformService.h"

namespace eng {

// The game-analytics service: design, progression, resource and ad events, custom dimension 1,
// named timers, and the service's own remote settings with a notification when they arrive or
// change. The stand-in is AnalyticsStandIn; a real SDK replaces it through SetCurrent.
//
// Events are fire-and-forget; nothing the service does reaches the game except the remote
// settings. As with the real SDK, events sent before Initialize are dropped (with a warning).
// Main thread only; the change notification is delivered on the main thread too.
class AnalyticsService : public PlatformService {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    enum class ResourceFlow { Source, Sink };
    enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
    enum class AdType { RewardedVideo, Interstitial, Banner };

    // Starts the service with the game key and secret key of its settings (never logged). The
    // remote settings arrive later; listeners hear of it.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual bool IsRemoteConfigsReady() const = 0;
    // The remote value of `key` as text, or `defaultValue` when it has none or has not arrived.
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const = 0;
    // Called (main thread) when the remote settings arrive or change. Answers an id for removal.
    virtual int AddRemoteConfigsListener(std::function<void()> onUpdated) = 0;
    virtual void RemoveRemoteConfigsListener(int id) = 0;

    // A value of custom dimension 1 for the events that follow; the settings may limit the values.
    virtual void SetCustomDimension01(const std::string& value) = 0;

    // Named timers in real time: Start restarts a running one; Stop answers the milliseconds
    // counted while not paused and forgets the timer (0 for a timer that does not run).
    virtual void StartTimer(const std::string& key) = 0;
    virtual void PauseTimer(const std::string& key) = 0;
    virtual void ResumeTimer(const std::string& key) = 0;
    virtual int64_t StopTimer(const std::string& key) = 0;

    virtual void NewDesignEvent(const std::string& eventId, std::optional<float> value) = 0;
    void NewDesignEvent(const std::string& eventId) { NewDesignEvent(eventId, std::nullopt); }
    // Two or three parts; an empty third part means two.
    virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                     const std::string& progression02, const std::string& progression03) = 0;
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01, const std::string& progression02) {
        NewProgressionEvent(status, progression01, progression02, {});
    }
    virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                                  const std::string& itemId) = 0;
    virtual void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement,
                            std::optional<int64_t> durationMs) = 0;
    void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) {
        NewAdEvent(action, type, sdkName, placement, std::nullopt);
    }

    // Where the stand-in writes its event log (<dir>/analytics.jsonl); the app passes the data dir.
    static void SetOutputDir(const std::string& dir);
    static std::string OutputDir();

    // The running engine's service: the stand-in until another is set; nullptr brings it back.
    static AnalyticsService& Current();
    static void SetCurrent(std::unique_ptr<AnalyticsService> service);
};

} // namespace eng
