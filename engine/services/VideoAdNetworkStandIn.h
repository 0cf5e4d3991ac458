#pragma once
#include <memory>

#include "engine/services/VideoAdNetworkSdk.h"

namespace eng {

class ServiceHost;

// The video ad network on the desktop: the placements it knows, and the kind of ad each serves,
// are the "placements" of the "video" network in assets/config/ad_sim.json; loads are answered by
// the shared AdSimulator with that kind's settings and shows go through the current AdPresenter.
class VideoAdNetworkStandIn : public VideoAdNetworkSdk {
public:
    explicit VideoAdNetworkStandIn(ServiceHost& host);
    ~VideoAdNetworkStandIn() override;

    bool IsSupported() const override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override;
    void AddListener(Listener* listener) override;
    void RemoveListener(Listener* listener) override;
    void Load(const std::string& placementId) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;
    void SetBannerPosition(BannerPosition position) override;
    void ShowBanner(const std::string& placementId) override;
    void HideBanner() override;

    class Core;

private:
    std::shared_ptr<Core> m_core;
};

} // namespace eng
