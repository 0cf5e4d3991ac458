#pragma once
#include <functional>
#include <memory>

#include "engine/services/AdNetwork.h"
#include "engine/services/PlatformService.h"

namespace eng {

class ServiceHost;

// Puts the simulated ads on screen. The ad network stand-ins call it (on the main thread) when
// an ad is shown; the UI layer provides the on-screen implementation (a full-screen overlay with
// the network's name, a countdown and a close button; banners as a strip at the bottom) and
// installs it with SetCurrent. Until then HeadlessAdPresenter stands in, played by the viewer of
// assets/config/ad_sim.json.
class AdPresenter : public PlatformService {
public:
    using ClosedFn = std::function<void(bool watchedToEnd, bool clicked)>;

    // A full-screen ad of `kind` from `network`, with a countdown of `seconds`. `onClosed` must be
    // called exactly once, on the main thread, when the viewer closes the ad: `watchedToEnd` when
    // the countdown had run out, `clicked` when the viewer tapped the ad before closing it.
    virtual void ShowFullScreen(AdNetwork network, AdKind kind, float seconds, ClosedFn onClosed) = 0;
    // The banner strip at the bottom of the screen, `heightPx` screen pixels high; it replaces the
    // banner shown before. `onClicked` (main thread) each time the player taps it.
    virtual void ShowBanner(AdNetwork network, int heightPx, std::function<void()> onClicked) = 0;
    virtual void HideBanner() = 0;
    // The back key while a full-screen ad is on top: it does what the ad's close button does, and
    // only once that button can be used. Returns whether an ad was on screen (it then takes the
    // key, whether or not it closed).
    virtual bool Back() = 0;

    // A rewarded video can be closed (without the reward) this long after it appears; an
    // interstitial once its countdown has run out.
    static constexpr float kRewardedCloseDelay = 1;
    static float CloseButtonAfter(AdKind kind, float seconds) {
        return kind == AdKind::Rewarded ? (seconds < kRewardedCloseDelay ? seconds : kRewardedCloseDelay) : seconds;
    }

    // The running engine's presenter; the headless one until another is set.
    static AdPresenter& Current();
    static AdPresenter& Of(ServiceHost& host);
    // nullptr brings back the headless presenter.
    static void SetCurrent(std::unique_ptr<AdPresenter> presenter);
};

} // namespace eng
