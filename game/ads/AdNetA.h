#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/FirstAdNetworkSdk.h"
#include "engine/services/AnalyticsService.h"
#include "game/ads/AdBase.h"

// The adapter of the first ad network (order letter "a"). As configured it is the only live
// adapter and serves every banner, interstitial and rewarded video. Interstitials and rewarded
// videos are preloaded at start-up and loaded anew after every close and every failed show, so
// one of each is normally ready; the banner view, once loaded, stays for the run and is only
// shown again, while the SDK refreshes its content by itself.
//
// Unit ids come from assets/config/ads.json (eng::AdIds); a kind without units serves nothing.
class AdNetA : public AdBase {
public:
    using Sdk = eng::FirstAdNetworkSdk;

    // The network's app id; a setting the game code passes nowhere.
    std::string appid;
    std::vector<std::string> unitid_banners;
    std::vector<std::string> interstitialIds;
    std::map<AdPlacement, std::vector<std::string>> rewardUnitIds;
    // One slot per banner unit index created so far.
    std::vector<std::shared_ptr<Sdk::BannerView>> banners;
    // Slot i belongs to interstitialIds[i].
    std::vector<std::shared_ptr<Sdk::InterstitialAd>> interstitials;
    // Slot i belongs to unit i of the placement; a slot may be empty.
    std::map<AdPlacement, std::vector<std::shared_ptr<Sdk::RewardedAd>>> rewards;

    ::Advertiser Advertiser() const override { return ::Advertiser::NetA; }
    void InitSdkParams() override;
    eng::Routine Init() override;
    void ResetInterstitialIds(int param) override;
    bool ShowBanner(std::shared_ptr<AdTask> task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) override;
    bool ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;

    // Interstitial units for Interstitial, banner units for Banner, the placement's rewarded
    // units otherwise: the id at idx, or empty when idx is out of range.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    // The SDK's start-up completion.
    void OnInitComplete(const Sdk::InitializationStatus& status);

private:
    void RequestInterstitial();
    void RequestRewardAd(AdPlacement placement);
    void AttachBannerHandlers(Sdk::BannerView& view);
    void AttachInterstitialHandlers(Sdk::InterstitialAd& ad);
    void AttachRewardedHandlers(Sdk::RewardedAd& ad, AdPlacement placement, size_t slot);
    void OnBannerLoaded(Sdk::BannerView& view);

    // The banner view that last finished loading; none at start.
    std::shared_ptr<Sdk::BannerView> m_currentBannerView;
};
