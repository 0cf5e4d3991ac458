#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/services/AnalyticsService.h"
#include "engine/services/VideoAdNetworkSdk.h"
#include "game/ads/AdBase.h"

// The adapter of the video ad network (order letter "u"). Switched off as configured (the
// orchestrator's adDisabled holds NetU); it serves the "u" entries once NetU is taken out of it.
// Its SDK works with named placements rather than ad objects: the adapter asks whether one is
// ready, shows it, and hears the outcome through the SDK's one listener, which it is. The unit
// index of an entry plays no part: "u", "u1" and "u2" mean the same placement.
//
// A banner request stays pending until the SDK reports the banner placement. An SDK that never
// does would leave every later banner request to this adapter answered by nothing, and the banner
// driver waiting for ever; so a banner that was shown and not reported within
// kBannerReportTimeout seconds counts as shown.
class AdNetU : public AdBase, public eng::VideoAdNetworkSdk::Listener {
public:
    using Sdk = eng::VideoAdNetworkSdk;

    // Real seconds a shown banner may go unreported before it counts as shown.
    static constexpr float kBannerReportTimeout = 5.0f;

    // The network's game id, from the ad id settings.
    std::string gameId;
    std::string placementId_banner = "banner";
    // The placement used for interstitials.
    std::string placementId_video = "video";
    // The rewarded-video placement per placement; InitSdkParams sets SkipReward "skip", Hint "point".
    std::map<AdPlacement, std::string> rewardIds;

    ~AdNetU() override;

    ::Advertiser Advertiser() const override { return ::Advertiser::NetU; }
    void InitSdkParams() override;
    eng::Routine Init() override;
    bool ShowBanner(std::shared_ptr<AdTask> task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) override;
    bool ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) override;
    void OnDestroy() override;

    void OnReady(const std::string& placementId) override;
    void OnError(const std::string& message) override;
    void OnStart(const std::string& placementId) override;
    void OnFinish(const std::string& placementId, Sdk::ShowResult result) override;

    // "video" for Interstitial, "banner" for Banner, else the placement's rewarded placement
    // (empty when it has none); idx plays no part.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    // The placement to show for a rewarded request: the placement's own, else the first of rewardIds.
    std::string GetPlacementId(AdPlacement placement) const;
    bool IsRewardPlacementId(const std::string& placementId) const;

private:
    static eng::Routine WatchBannerReport(std::weak_ptr<AdBase> weak, int show);

    bool m_listening = false;
    // Counts banner shows, so a watch started for an earlier show leaves a later one alone.
    int m_bannerShows = 0;
};
