#pragma once
#include <functional>
#include <optional>

#include "engine/render/Rect.h"
#include "engine/services/AdPresenter.h"

namespace eng {

class Graphics;

// The simulated ads on the screen of a windowed run. A full-screen ad is a dark overlay above
// the interface (toasts stay above it, as a phone shows them over any app): the network's name
// and the kind of ad on the ad's body, a countdown in seconds and a close button. A tap on the
// body counts as a click (the advertiser's page would open); the close button ends the ad, and
// the ad counts as watched to the end only when its countdown had run out. An interstitial can
// be closed once its countdown ends, a rewarded video after CloseDelay seconds already, but
// then without the reward. A banner is a strip across the bottom of the screen with the
// network's name and an "Ad" label; a tap on it is a click.
//
// While an ad is up, presses on it go to it alone: a catcher above every canvas takes them, so
// neither interface elements nor colliders below see them. Per-frame code that reads the raw
// pointer state (Input) still sees the pointer, as it sees it under any popup.
//
// Times are the engine's real time. What is on screen belongs to the running engine and goes
// with it; the presenter itself keeps nothing. The app installs it in window mode:
//   AdPresenter::SetCurrent(std::make_unique<ScreenAdPresenter>());
// Main thread.
class ScreenAdPresenter : public AdPresenter {
public:
    static constexpr float CloseDelay = kRewardedCloseDelay;

    void ShowFullScreen(AdNetwork network, AdKind kind, float seconds, ClosedFn onClosed) override;
    void ShowBanner(AdNetwork network, int heightPx, std::function<void()> onClicked) override;
    void HideBanner() override;
    bool Back() override;

    // The topmost full-screen ad as it is now, for tests and checks.
    struct FullScreenView {
        AdNetwork network;
        AdKind kind;
        float secondsLeft;
        bool canClose;
        bool clicked;
    };
    static std::optional<FullScreenView> ShownFullScreen();
    static int FullScreenCount();
    static bool IsBannerShown();
    // Screen rectangles of the close button and of the banner strip; empty when not shown.
    static Rect CloseButtonRect();
    static Rect BannerRect();

    // What the overlay pass draws each frame; also callable on a Graphics directly.
    static void Draw(Graphics& g);
};

} // namespace eng
