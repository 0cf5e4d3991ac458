#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/services/AnalyticsService.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/Advertiser.h"

class AdTask;

// The contract between ad tasks and the network adapters. For every ShowBanner,
// ShowInterstitial and ShowRewardedVideo call an adapter either passes the task on
// (task->ReqNextAd(), once, at once or when its SDK later reports a failure) or later reports the
// success to it (OnAdCompletedSuccess). The answer it returns is not read by the walk. Reports to
// a task that already has its result are dropped by the task, so adapters need not track that.
//
// Adapters are made with no arguments by the orchestrator, which calls InitSdkParams, runs Init
// frame by frame as one of its routines, and calls OnDestroy when it is destroyed. SDK events
// reach them on the main thread. Main thread only.
class AdBase : public std::enable_shared_from_this<AdBase> {
public:
    virtual ~AdBase() = default;

    virtual ::Advertiser Advertiser() const = 0;
    // Fills the adapter's unit ids from the ad id settings.
    virtual void InitSdkParams() = 0;
    // Starts the network's SDK and preloads its ads.
    virtual eng::Routine Init() = 0;
    virtual void BeforeResetInterstitialIds(int param);
    virtual void ResetInterstitialIds(int param);
    // The defaults serve nothing: they pass the task on and answer false.
    virtual bool ShowBanner(std::shared_ptr<AdTask> task, int idIdx);
    virtual void HideBanner();
    virtual bool ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx);
    virtual bool ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx);
    virtual bool IsRewardedVideoReady(AdPlacement placement);
    virtual void OnDestroy();

    // Lets go of the tasks kept for the SDK's later events. Called by the orchestrator after
    // OnDestroy: a kept task holds the order that holds this adapter.
    void ReleaseTasks();

    // The SDK name in the analytics ad events; set by InitSdkParams.
    std::string Name;

protected:
    using Analytics = eng::AnalyticsService;
    using UnitIds = std::vector<std::string>;

    // The pause between two preloads of Init: 1 to 2.5 s, at random.
    static float PreloadPause();
    // The rule every adapter looks its unit ids up by: the interstitial ids for Interstitial,
    // the banner ids for Banner, the placement's rewarded ids otherwise; the id at idx, or empty
    // when idx is out of range or the placement has none.
    static std::string PlacementId(AdPlacement placement, int idx, const UnitIds& interstitials, const UnitIds& banners,
                                   const std::map<AdPlacement, UnitIds>& rewarded);
    // An analytics ad event under this network's Name.
    void SendAdEvent(Analytics::AdAction action, Analytics::AdType type, const std::string& placement,
                     std::optional<int64_t> durationMs = std::nullopt) const;

    // The last task handed in per type, so that the SDK's later events can reach it. Adapters
    // clear the banner one once they reported to it: a banner request is pending while it is set.
    std::shared_ptr<AdTask> m_bannerTask;
    std::shared_ptr<AdTask> m_interstitialTask;
    std::shared_ptr<AdTask> m_rewardedTask;
};
