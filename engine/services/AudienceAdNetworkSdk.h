#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/services/PlatformService.h"

namespace eng {

class GameObject;

// The SDK of the audience ad network: banner views, interstitials and rewarded videos addressed
// by placement id ("<app number>_<placement number>"), each with an ad validity test. No start-up
// call: objects work from creation. The stand-in is AudienceAdNetworkStandIn; a real SDK replaces
// it through SetCurrent.
//
// The three ad network SDKs (FirstAdNetworkSdk, AudienceAdNetworkSdk, VideoAdNetworkSdk) are
// parallel on purpose: each keeps the shape of its own network's SDK, so that one real SDK can
// take its place alone; what the game's adapters share lives with the adapters.
//
// Threading: every call is made on the main thread; every event is raised on the SDK's worker
// and delivered on the main thread (from MainThreadQueue::Drain, at the start of a frame), never
// inside the call that caused it.
//
// Each object may be registered with a scene object; once that object is destroyed the ad raises
// nothing more (an unregistered one keeps raising its events). Objects are shared_ptr the game
// keeps; a handler must not hold its own object's shared_ptr. After Dispose, nothing is raised.
class AudienceAdNetworkSdk : public PlatformService {
public:
    // Banner heights in density-independent units.
    enum class AdSize { Banner50, Banner90, Rectangle250 };
    enum class AdPosition { Top, Bottom };

    // A banner view: appears on screen when shown after it loaded, until Dispose. The impression
    // is logged when it first appears.
    class AdView {
    public:
        virtual ~AdView() = default;
        virtual void Register(GameObject* owner) = 0;
        virtual void LoadAd() = 0;
        // False (nothing shown) while no ad has loaded.
        virtual bool Show(AdPosition position) = 0;
        virtual void Dispose() = 0;
        virtual const std::string& PlacementId() const = 0;

        std::function<void()> OnLoaded;
        std::function<void(const std::string& error)> OnFailed;
        std::function<void()> OnImpression;
        std::function<void()> OnClicked;
    };

    // An interstitial; valid from its load until it is shown (or disposed). It may be loaded again
    // after it closed. Events of a show: OnImpression, then OnClicked if the player tapped it, then
    // OnClosed.
    class InterstitialAd {
    public:
        virtual ~InterstitialAd() = default;
        virtual void Register(GameObject* owner) = 0;
        virtual void LoadAd() = 0;
        virtual bool IsValid() const = 0;
        // False (nothing shown) when the ad is not valid.
        virtual bool Show() = 0;
        virtual void Dispose() = 0;
        virtual const std::string& PlacementId() const = 0;

        std::function<void()> OnLoaded;
        std::function<void(const std::string& error)> OnFailed;
        std::function<void()> OnImpression;
        std::function<void()> OnClicked;
        std::function<void()> OnClosed;
    };

    // A rewarded video, valid like an interstitial. Watched to the end: OnImpression, OnCompleted,
    // OnRewardConfirmed (the network's server confirms the reward), OnClosed. Closed early:
    // OnImpression, OnClosed. Tapped: OnClicked before OnClosed.
    class RewardedVideoAd {
    public:
        virtual ~RewardedVideoAd() = default;
        virtual void Register(GameObject* owner) = 0;
        virtual void LoadAd() = 0;
        virtual bool IsValid() const = 0;
        virtual bool Show() = 0;
        virtual void Dispose() = 0;
        virtual const std::string& PlacementId() const = 0;

        std::function<void()> OnLoaded;
        std::function<void(const std::string& error)> OnFailed;
        std::function<void()> OnImpression;
        std::function<void()> OnClicked;
        std::function<void()> OnCompleted;
        std::function<void()> OnRewardConfirmed;
        std::function<void()> OnClosed;
    };

    virtual std::shared_ptr<AdView> CreateAdView(const std::string& placementId, AdSize size) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& placementId) = 0;
    virtual std::shared_ptr<RewardedVideoAd> CreateRewardedVideoAd(const std::string& placementId) = 0;

    // The running engine's SDK: the stand-in until another is set; nullptr brings it back.
    static AudienceAdNetworkSdk& Current();
    static void SetCurrent(std::unique_ptr<AudienceAdNetworkSdk> sdk);
};

} // namespace eng
