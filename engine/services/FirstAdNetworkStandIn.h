#pragma once
#include <functional>
#include <memory>

#include "engine/services/FirstAdNetworkSdk.h"

namespace eng {

class AdSimulator;
class ServiceHost;

// The first ad network on the desktop: ads are served by the shared AdSimulator with the fill,
// delay, failure message, viewer and refresh of the "first" network in assets/config/ad_sim.json,
// and shown through the current AdPresenter. Start-up completes after init_delay seconds with the
// mediation adapters listed there; each served ad names the adapter of its kind's served_by.
class FirstAdNetworkStandIn : public FirstAdNetworkSdk {
public:
    explicit FirstAdNetworkStandIn(ServiceHost& host);

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    bool IsInitialized() const override { return *m_initialized; }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
    AdSize AdaptiveBannerSizeAtFullWidth() const override;
    AdSize StandardBannerSize() const override { return {320, 50}; }
    float DisplayScale() const override;

private:
    std::weak_ptr<AdSimulator> m_simulator;
    std::shared_ptr<bool> m_initialized = std::make_shared<bool>(false);
};

} // namespace eng
