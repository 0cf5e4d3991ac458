#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/ads/AdCallback.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdShow.h"
#include "game/ads/AdTask.h"
#include "game/ads/AdType.h"
#include "game/ads/Advertiser.h"
#include "game/support/PersistentSingleton.h"

class AdBase;

// The game's own mediation layer over the three ad networks, and the one object the game asks
// for a banner, an interstitial or a rewarded video. It keeps one adapter per enabled network and,
// per ad type (per placement for rewarded videos), an order of entries built from the order
// string that the remote ad configuration gives for the player's country, such as
// "a1,a2,f1,f2,u": a letter names the network, the number (from 1) the network's ad unit. A
// request walks its order from the front as an ad task until an entry serves; the caller hears
// the outcome through exactly one callback, one frame or more after it is known, also when the
// order is empty. It also decides whether an interstitial is due, and holds the banner geometry.
//
// It sits on an object of the first scene and survives scene changes; a second copy destroys
// itself. Every call is made on the main thread.
class Ads : public PersistentSingleton<Ads> {
public:
    // True between ShowBanner and HideBanner: adapters show a banner that finishes loading only
    // while it holds.
    static bool CanShowBanner;
    // The shown banner's height; adapters overwrite it when a banner loads.
    static float BannerHeight;
    static float BannerTopMargin;
    static float BannerBottomMargin;
    // When on, adapters send no analytics ad event for a banner that failed to load.
    static bool LimitBannerEvent;
    // Interstitial (rewarded) orders keep a single first-network entry with unit 0: that network
    // picks the best-paying ad itself.
    static bool InterBidding;
    static bool RewardBidding;
    // Test mode: the first network uses its published test units, the remote-config source events
    // are sent, and the video network reports more failures.
    static bool DEBUG;

    // Build switches with fixed start values. Networks in adDisabled get no adapter at all, so as
    // configured only the first network is live and every "f" and "u" token is dropped.
    static std::vector<::Advertiser> adDisabled;
    static std::vector<::Advertiser> bannerDisabled;
    static std::vector<::Advertiser> interstitialDisabled;
    static std::vector<::Advertiser> rewardedVideoDisabled;
    // The placements that get a rewarded-video order, in this order.
    static std::vector<AdPlacement> rewardedVideoPlacements;

    static float BannerAreaHeight() { return BannerHeight + BannerTopMargin + BannerBottomMargin; }
    // The analytics setting "banner": whether the banner strip is shown.
    static bool IsShowUIBanner();

    // Written by the callers after each rewarded-video request with the profile's
    // CurrentPlayCount; no interstitial is due for that same value.
    int LastRewardVideoLevel = 0;

    void AwakeInstance() override;
    void OnDestroyInstance() override;

    // Builds the adapters and the orders; run once by Awake on the live instance.
    void Init();

    // Callback (true, false, network) when a banner loaded or a loaded one is shown again,
    // (false, false, NetA) when no entry could provide one.
    void ShowBanner(AdCallback callback);
    void HideBanner();
    // Callback (true, false, network) after an interstitial was shown and closed, (false, false,
    // NetA) when none could be shown. Pacing is the caller's business: ask CanPlayInterstitial.
    void ShowInterstitial(AdCallback callback);
    // Callback (true, true, network) when the player earned the reward, (true, false, network)
    // when a video was closed early, (false, false, NetA) when none could be shown, also when no
    // rewarded order exists at all. A placement without an order of its own uses the first order.
    void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
    // Whether some entry of the placement's order, as last built, has a loaded video.
    bool IsRewardedVideoReady(AdPlacement placement);

    // The pacing rule, with the analytics settings read at each call.
    bool CanPlayInterstitial(int currentLevel);
    // Records now and the given value as the last interstitial.
    void PlayedInterstitialAds(int currentLevel);

    // Called by a task just before its callback runs.
    void OnTaskCompleted(const std::shared_ptr<AdTask>& task);
    // Tasks whose callback has not been delivered yet.
    int PendingTaskCount() const { return static_cast<int>(m_tasks.size()); }

    void ResetInterstitialIds(int param);

    // One entry of an order string ("a1,f2,u"): the network and the index of its ad unit.
    struct OrderEntry {
        ::Advertiser network;
        int unit;
    };
    // The entries of an order string, for any text: tokens naming no network are skipped and
    // a unit number that is missing, below 1 or not a number means the first unit.
    static std::vector<OrderEntry> ParseOrder(const std::string& cs);

    static void Describe(eng::TypeBuilder<Ads>& t) {
        t.Base<eng::Behaviour>()
            .Method("HideBanner", &Ads::HideBanner)
            .Method("ResetInterstitialIds", &Ads::ResetInterstitialIds);
    }

private:
    using List = AdTask::List;

    void InitControl();
    void ParseCfg(const std::string& cs);
    void SortBanner();
    void SortInterstitial();
    void SortRewardedVideo();
    // The parsed entries without those of `disabled`, with the single-first-network rule when
    // `bidding` holds.
    List Filtered(const std::vector<::Advertiser>& disabled, bool bidding) const;
    std::shared_ptr<AdTask> StartTask(::AdType type, AdPlacement placement, std::shared_ptr<List> list, AdCallback callback);
    static std::string Dump(const List& list);
    std::shared_ptr<List> RewardedOrder(AdPlacement placement) const;
    static double Now();

    std::vector<std::shared_ptr<AdBase>> m_ads;
    std::shared_ptr<List> m_bannerAds = std::make_shared<List>();
    std::shared_ptr<List> m_interstitialAds = std::make_shared<List>();
    // In the order the placements first got one, so "the first order" is that of the first
    // placement of rewardedVideoPlacements that has one.
    std::vector<std::pair<AdPlacement, std::shared_ptr<List>>> m_rewardedVideoAds;
    List m_tmp;
    std::vector<std::shared_ptr<AdTask>> m_tasks;
    std::optional<std::string> m_lastBannerCfg;
    std::optional<std::string> m_lastInterstitialCfg;
    std::map<AdPlacement, std::string> m_lastRewardedVideoCfg;
    // Real time in seconds since the engine started.
    double m_lastInterstitialTime = 0;
    int m_lastInterstitialLevel = -100;
};
