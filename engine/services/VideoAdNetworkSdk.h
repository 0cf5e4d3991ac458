#pragma once
#include <memory>
#include <string>

#include "engine/services/PlatformService.h"

namespace eng {

// The SDK of the video ad network: named placements instead of ad objects, one listener
// interface for everything that happens to them, and a banner placement shown at a fixed spot.
// After Initialize, the SDK loads every placement of the game by itself; Load asks again for one
// (after a show, for instance). The stand-in is VideoAdNetworkStandIn; a real SDK replaces it
// through SetCurrent.
//
// The three ad network SDKs (FirstAdNetworkSdk, AudienceAdNetworkSdk, VideoAdNetworkSdk) are
// parallel on purpose: each keeps the shape of its own network's SDK, so that one real SDK can
// take its place alone; what the game's adapters share lives with the adapters.
//
// Threading: every call is made on the main thread; the listener calls come on the main thread
// (from MainThreadQueue::Drain, at the start of a frame), never inside the call that caused them.
class VideoAdNetworkSdk : public PlatformService {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

    // Told about every placement. A listener must be removed before it is destroyed; one that is
    // removed hears nothing more, even of events already under way.
    class Listener {
    public:
        virtual ~Listener() = default;
        // The placement has an ad ready to show.
        virtual void OnReady(const std::string& placementId) = 0;
        // A placement could not be loaded, or the SDK could not start.
        virtual void OnError(const std::string& message) = 0;
        // An ad of the placement went on screen.
        virtual void OnStart(const std::string& placementId) = 0;
        // A show ended: Finished when watched to the end, Skipped when closed early, Failed when
        // the placement could not be shown (not ready, or no such placement). The banner placement
        // reports Finished once it is on screen, or Failed when it was not ready.
        virtual void OnFinish(const std::string& placementId, ShowResult result) = 0;
    };

    // Whether the SDK runs on this device; when not, Initialize does nothing and nothing is ready.
    virtual bool IsSupported() const = 0;
    // Starts the SDK for a game id; an empty game id fails (OnError) and the SDK stays down.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void AddListener(Listener* listener) = 0;
    virtual void RemoveListener(Listener* listener) = 0;
    // Loads a placement that has no ad ready; a load asked for before start-up completes runs then.
    virtual void Load(const std::string& placementId) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Shows a placement with the default options; the outcome comes through OnFinish.
    virtual void Show(const std::string& placementId) = 0;

    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    // Hides the banner; it stays loaded and the next ShowBanner shows it again.
    virtual void HideBanner() = 0;

    // The running engine's SDK: the stand-in until another is set; nullptr brings it back.
    static VideoAdNetworkSdk& Current();
    static void SetCurrent(std::unique_ptr<VideoAdNetworkSdk> sdk);
};

} // namespace eng
