#pragma once
#include <memory>

#include "engine/services/AudienceAdNetworkSdk.h"

namespace eng {

class AdSimulator;
class ServiceHost;

// The audience ad network on the desktop: ads are served by the shared AdSimulator with the
// "audience" settings of assets/config/ad_sim.json and shown through the current AdPresenter.
class AudienceAdNetworkStandIn : public AudienceAdNetworkSdk {
public:
    explicit AudienceAdNetworkStandIn(ServiceHost& host);

    std::shared_ptr<AdView> CreateAdView(const std::string& placementId, AdSize size) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& placementId) override;
    std::shared_ptr<RewardedVideoAd> CreateRewardedVideoAd(const std::string& placementId) override;

private:
    std::weak_ptr<AdSimulator> m_simulator;
};

} // namespace eng
