#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/PlatformService.h"

namespace eng {

// The remote-configuration service and the app-event log that comes with it. The game asks
// whether the service can run here, registers defaults, fetches (with a cache age; the service may
// throttle), activates what it fetched, and reads values by key as text. The stand-in is
// RemoteConfigStandIn; a real service replaces it through SetCurrent.
//
// Threading: every call is made on the main thread; every completion is delivered on the main
// thread (from MainThreadQueue::Drain at the start of a frame), never inside the call.
class RemoteConfigService : public PlatformService {
public:
    enum class Availability {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdateRequired,
        UnavailableUpdating,
        UnavailableOther
    };
    // How a fetch task ended: Completed (read LastFetchInfo for what it brought), Faulted (an
    // error or throttling) or Canceled.
    enum class TaskOutcome { Completed, Faulted, Canceled };
    // The last fetch: Pending while one runs and before the first has ended.
    enum class FetchStatus { Success, Failure, Pending };
    enum class FailureReason { None, Throttled, Error };
    struct FetchInfo {
        FetchStatus status = FetchStatus::Pending;
        FailureReason failureReason = FailureReason::None;
        // When the last successful fetch reached the server.
        std::chrono::system_clock::time_point fetchTime{};
        // Until when fetches are refused, after a throttled one.
        std::chrono::system_clock::time_point throttledEndTime{};
    };
    // Where a value came from: an activated fetch, the registered defaults, or neither (empty text).
    enum class ValueSource { Static, Default, Remote };
    struct Value {
        std::string text;
        ValueSource source = ValueSource::Static;
    };

    virtual void CheckAvailability(std::function<void(Availability)> done) = 0;
    // Replaces the registered defaults.
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    // Fetches unless the last successful fetch is younger than `cacheAgeSeconds` (0: always
    // fetch), in which case the cached values count as fetched again. `done` may be empty.
    virtual void Fetch(double cacheAgeSeconds, std::function<void(TaskOutcome)> done) = 0;
    // Makes the last fetched values the ones GetValue answers; false when nothing new was fetched.
    virtual bool Activate() = 0;
    virtual Value GetValue(const std::string& key) const = 0;
    virtual FetchInfo LastFetchInfo() const = 0;
    // The app-event log: a named event without parameters.
    virtual void LogAppEvent(const std::string& name) = 0;

    // The running engine's service: the stand-in until another is set; nullptr brings it back.
    static RemoteConfigService& Current();
    static void SetCurrent(std::unique_ptr<RemoteConfigService> service);
};

// "available", "disabled", "invalid", "missing", "permission", "update_required", "updating", "other".
std::string_view KeyOf(RemoteConfigService::Availability availability);

} // namespace eng
