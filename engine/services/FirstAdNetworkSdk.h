#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/PlatformService.h"

namespace eng {

// The SDK of the first ad network: banner views, interstitials and rewarded ads addressed by
// unit id, started once with a completion that reports each mediation adapter. The stand-in is
// FirstAdNetworkStandIn; a real SDK replaces it through SetCurrent.
//
// The three ad network SDKs (FirstAdNetworkSdk, AudienceAdNetworkSdk, VideoAdNetworkSdk) are
// parallel on purpose: each keeps the shape of its own network's SDK, so that one real SDK can
// take its place alone; what the game's adapters share lives with the adapters.
//
// Threading: every call is made on the main thread. Every event below is raised by the SDK on its
// worker thread and delivered on the main thread (from MainThreadQueue::Drain, at the start of a
// frame), never inside the call that caused it: an event comes one frame or more after the call.
//
// Ad objects are shared_ptr the game keeps. Set the event handlers right after creating an object;
// a handler must not hold the object's own shared_ptr (the object would never die): capture the
// adapter instead. An object that is destroyed (Destroy) or let go of raises nothing more.
class FirstAdNetworkSdk : public PlatformService {
public:
    enum class AdapterState { NotReady, Ready };
    struct AdapterStatus {
        std::string className;  // the mediation adapter class
        AdapterState state;
        std::string description;
    };
    // The start-up completion's report: one entry per mediation adapter.
    struct InitializationStatus {
        std::vector<AdapterStatus> adapters;
    };

    // A banner size in density-independent units; pixels are these times DisplayScale().
    struct AdSize {
        int width;
        int height;
    };
    enum class AdPosition { Top, Bottom };

    struct Reward {
        std::string type;
        double amount;
    };

    // A banner view. It is visible from creation (as the real SDK's views are) and appears on
    // screen once loaded, until Hide, Destroy or the object's end; the SDK refreshes its ad by
    // itself (every refresh seconds of assets/config/ad_sim.json, also while hidden), raising
    // OnAdLoaded or OnAdFailedToLoad again each time. A failed refresh keeps the last ad.
    class BannerView {
    public:
        virtual ~BannerView() = default;
        // Starts a load with a default request.
        virtual void LoadAd() = 0;
        virtual void Show() = 0;
        virtual void Hide() = 0;
        virtual void Destroy() = 0;
        virtual float GetHeightInPixels() const = 0;
        virtual float GetWidthInPixels() const = 0;
        virtual const std::string& UnitId() const = 0;
        // The class of the mediation adapter that served the loaded ad; empty before a fill.
        virtual std::string MediationAdapterClassName() const = 0;

        std::function<void()> OnAdLoaded;
        std::function<void(const std::string& message)> OnAdFailedToLoad;
        // The player tapped the banner (it opens the advertiser's page)...
        std::function<void()> OnAdOpening;
        // ...and came back from it.
        std::function<void()> OnAdClosed;
    };

    // An interstitial, usable once: after it closed it is no longer loaded; load it again or make
    // a new one. Show on an ad that is not loaded is ignored (logged).
    class InterstitialAd {
    public:
        virtual ~InterstitialAd() = default;
        virtual void LoadAd() = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        virtual void Destroy() = 0;
        virtual const std::string& UnitId() const = 0;
        virtual std::string MediationAdapterClassName() const = 0;

        std::function<void()> OnAdLoaded;
        std::function<void(const std::string& message)> OnAdFailedToLoad;
        std::function<void()> OnAdOpening;
        std::function<void()> OnAdClosed;
        // The player tapped the ad; raised before OnAdClosed.
        std::function<void()> OnAdLeavingApplication;
    };

    // A rewarded ad, usable once like an interstitial. The reward is earned only when the video
    // was watched to the end: OnUserEarnedReward, then OnAdClosed. Closed early: OnAdClosed only.
    // Show on an ad that is not loaded raises OnAdFailedToShow.
    class RewardedAd {
    public:
        virtual ~RewardedAd() = default;
        virtual void LoadAd() = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        virtual void Destroy() = 0;
        virtual const std::string& UnitId() const = 0;
        virtual std::string MediationAdapterClassName() const = 0;

        std::function<void()> OnAdLoaded;
        std::function<void(const std::string& message)> OnAdFailedToLoad;
        std::function<void()> OnAdOpening;
        std::function<void(const std::string& message)> OnAdFailedToShow;
        std::function<void(const Reward& reward)> OnUserEarnedReward;
        std::function<void()> OnAdClosed;
    };

    // Starts the SDK; `onComplete` on the main thread once it has started. Ads can be created and
    // loaded before that. A second call only reports again.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual bool IsInitialized() const = 0;

    // An empty unit id makes every load fail with a message saying so.
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;

    // The adaptive banner size anchored at the screen edge, at full width, for the current orientation.
    virtual AdSize AdaptiveBannerSizeAtFullWidth() const = 0;
    // The standard 320 x 50 banner.
    virtual AdSize StandardBannerSize() const = 0;
    // Screen pixels per density-independent unit.
    virtual float DisplayScale() const = 0;

    // The running engine's SDK: the stand-in until another is set; nullptr brings it back.
    static FirstAdNetworkSdk& Current();
    static void SetCurrent(std::unique_ptr<FirstAdNetworkSdk> sdk);
};

} // namespace eng
