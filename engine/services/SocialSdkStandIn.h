#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/SocialSdk.h"

namespace eng {

class ServiceHost;

// The social SDK on the desktop. Its app id is the "app_id" of the "social" section of
// ServiceSettings (unless settings are given here); it starts a moment after Init and, like the
// real one, only when it has an app id. It never covers the game.
class SocialSdkStandIn : public SocialSdk {
public:
    explicit SocialSdkStandIn(ServiceHost& host, std::optional<nlohmann::json> settings = std::nullopt);

    bool IsInitialized() const override { return m_state->initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onGameHidden) override;
    void ActivateApp() override;
    std::string AppId() const override { return m_appId; }

    // How many activations the SDK has accepted.
    int Activations() const { return m_state->activations; }

    // Seconds from Init to its completion.
    static constexpr double kStartSeconds = 0.2;

private:
    struct State {
        bool initialized = false;
        bool starting = false;
        int activations = 0;
    };
    ServiceHost& m_host;
    std::string m_appId;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace eng
