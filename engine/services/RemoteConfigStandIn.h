#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/RemoteConfigService.h"

namespace eng {

class ServiceHost;

// The remote-configuration service on the desktop. Its remote side is the "remote_config" section
// of the RemoteSettingsFile, read afresh for each answer, whose "_simulate" block says how the
// service answers (every key optional):
//   "available": true | false | "disabled" | "invalid" | "missing" | "permission" |
//                "update_required" | "updating" | "other"   (false means "other")
//   "fetch":     "ok" | "throttled" | "fail" | "pending" | "cancel"
//   "delay":     seconds until each answer (0.3)
//   "throttle_seconds": how long a throttled fetch refuses further fetches (3600)
// Without a file the service is available, fetches succeed and bring no values. A file that cannot
// be read makes fetches fail (logged with the reason). App events go to the engine log as
// "App event: <name>" and the latest thousand or so are kept in AppEvents().
class RemoteConfigStandIn : public RemoteConfigService {
public:
    explicit RemoteConfigStandIn(ServiceHost& host);
    ~RemoteConfigStandIn() override;

    void CheckAvailability(std::function<void(Availability)> done) override;
    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void Fetch(double cacheAgeSeconds, std::function<void(TaskOutcome)> done) override;
    bool Activate() override;
    Value GetValue(const std::string& key) const override;
    FetchInfo LastFetchInfo() const override;
    void LogAppEvent(const std::string& name) override;

    const std::vector<std::string>& AppEvents() const;
    // Fetches that reached the remote side (not served from the cache, not throttled).
    int ServerFetches() const;

    struct Core;

private:
    ServiceHost& m_host;
    std::shared_ptr<Core> m_core;
};

} // namespace eng
