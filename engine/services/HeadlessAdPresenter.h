#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdPresenter.h"

namespace eng {

// The presenter of runs without a window, and the default until the UI sets its own: the viewer
// of assets/config/ad_sim.json (per network and kind) plays each full-screen ad in real time (the
// engine's real time, untouched by the time scale):
//   watch: closes it when the countdown ends, watched to the end;
//   close: closes it after close_after seconds (at most the countdown), not watched to the end;
//   tap:   taps it after close_after seconds, then closes it, not watched to the end.
// A tapping viewer also taps each banner once, close_after seconds after it appears.
// The back key closes the topmost ad before its viewer does, once its close button could be used
// (AdPresenter::CloseButtonAfter). What it does goes to the engine log, so scripts can expect it.
class HeadlessAdPresenter : public AdPresenter {
public:
    explicit HeadlessAdPresenter(ServiceHost& host);

    void ShowFullScreen(AdNetwork network, AdKind kind, float seconds, ClosedFn onClosed) override;
    void ShowBanner(AdNetwork network, int heightPx, std::function<void()> onClicked) override;
    void HideBanner() override;
    bool Back() override;

    // Full-screen ads on screen now.
    int FullScreenCount() const { return static_cast<int>(m_state->fullScreen.size()); }
    struct Banner {
        AdNetwork network;
        int heightPx;
    };
    std::optional<Banner> ShownBanner() const { return m_state->banner; }

private:
    struct FullScreen {
        int id;
        AdKind kind;
        std::string what;
        float seconds;
        double shownAt;  // service clock
        ClosedFn onClosed;
    };
    struct State {
        std::vector<FullScreen> fullScreen;  // the last is on top
        int nextId = 0;
        std::optional<Banner> banner;
        int bannerShows = 0;
    };
    ServiceHost& m_host;
    // Shared with the pending closes, which may outlive this presenter when another replaces it.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace eng
