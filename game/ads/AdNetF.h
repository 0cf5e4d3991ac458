#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AudienceAdNetworkSdk.h"
#include "engine/services/AnalyticsService.h"
#include "game/ads/AdBase.h"

// The adapter of the audience ad network (order letter "f"). Switched off as configured (the
// orchestrator's adDisabled and bannerDisabled hold NetF); it serves the "f" entries once NetF is
// taken out of those lists. Unlike the first network's adapter, its interstitial and rewarded
// objects are made once at start-up and loaded again in place after each close; a banner view is
// thrown away and made anew at every banner request; readiness is the SDK's validity test; a
// rewarded video reports its reward from two SDK events (completed, reward confirmed), whichever
// comes first; it sends analytics ad events only, and tells the banner strip a fixed height.
//
// Placement ids come from assets/config/ads.json (eng::AdIds): the game's file gives one banner
// and one interstitial id and no rewarded ids, so rewarded requests always pass on.
class AdNetF : public AdBase {
public:
    using Sdk = eng::AudienceAdNetworkSdk;

    std::vector<std::string> id_banners;
    std::vector<std::string> id_interstitials;
    std::map<AdPlacement, std::vector<std::string>> rewardIds;
    // Slot i belongs to id_banners[i]; slots may be empty.
    std::vector<std::shared_ptr<Sdk::AdView>> banners;
    // Slot i belongs to id_interstitials[i].
    std::vector<std::shared_ptr<Sdk::InterstitialAd>> interstitialAds;
    // Slot i belongs to the placement's id i.
    std::map<AdPlacement, std::vector<std::shared_ptr<Sdk::RewardedVideoAd>>> rewards;

    ::Advertiser Advertiser() const override { return ::Advertiser::NetF; }
    void InitSdkParams() override;
    eng::Routine Init() override;
    bool ShowBanner(std::shared_ptr<AdTask> task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) override;
    bool ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;

    // The same rule as the first network's: interstitial ids, banner ids or the placement's
    // rewarded ids; empty out of range.
    std::string GetPlacementId(AdPlacement placement, int idx) const;

private:
    void InitInterstitial();
    void LoadInterstitial();
    std::vector<std::shared_ptr<Sdk::RewardedVideoAd>> InitRewardedVideoOne(AdPlacement placement,
                                                                            const std::vector<std::string>& ids);
};
