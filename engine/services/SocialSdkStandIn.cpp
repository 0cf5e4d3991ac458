/*
 * Simulates starting a social SDK and counts app activations. Init sends its answer through the
 * worker's delay and then the main-thread queue, where the outcome is written to the shared state;
 * ActivateApp takes effect only once that start has succeeded. The static accessors of the
 * SocialSdk interface are defined here too and reach the instance through ServiceHost.
 */
#include "engine/services/SocialSdkStandIn.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceHost.h"
#include "engine/services/ServiceSettings.h"

namespace eng {

SocialSdkStandIn::SocialSdkStandIn(ServiceHost& host, std::optional<nlohmann::json> settings) : m_host(host) {
    nlohmann::json s = settings ? std::move(*settings) : ServiceSettings::Section("social");
    if (s.is_object() && s.contains("app_id") && s["app_id"].is_string()) m_appId = s["app_id"].get<std::string>();
}

void SocialSdkStandIn::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    // Even with delay 0 the answer goes through the worker and the queue, so a repeated call gets
    // its completion later as well.
    double delay = m_state->initialized ? 0 : kStartSeconds;
    m_state->starting = true;
    MainThreadQueue* queue = &m_host.queue();
    std::weak_ptr<State> weak = m_state;
    m_host.worker().Schedule(delay, [queue, weak, appId = m_appId, done = std::move(onInitComplete)]() mutable {
        queue->Post([weak, appId, done = std::move(done)] {
            auto state = weak.lock();
            if (!state) return;
            // With two overlapping Init calls the first answer settles the start and the second
            // only calls its own done, so a missing app id is logged once.
            if (state->starting && !state->initialized) {
                state->starting = false;
                state->initialized = !appId.empty();
                if (!state->initialized) Log::Error("Social SDK: no app id is configured; the SDK does not start");
            }
            if (done) done();
        });
    });
}

void SocialSdkStandIn::ActivateApp() {
    if (!m_state->initialized) {
        Log::Warning("Social SDK: app activation before the SDK started; ignored");
        return;
    }
    ++m_state->activations;
    Log::Info("Social SDK: app activated");
}

SocialSdk& SocialSdk::Current() {
    return ServiceHost::Current().Get<SocialSdk>([](ServiceHost& h) { return std::make_unique<SocialSdkStandIn>(h); });
}

void SocialSdk::SetCurrent(std::unique_ptr<SocialSdk> sdk) { ServiceHost::Current().Set(std::move(sdk)); }

} // namespace eng
