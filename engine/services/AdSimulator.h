#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/AdSim.h"

namespace eng {

class ServiceHost;

// The simulated ad server and screen the three ad network stand-ins share: it answers loads
// after the delay of assets/config/ad_sim.json with a fill rolled on the SDK worker, raises SDK
// events on the worker and hands them to the main thread, and keeps track of which banner is on
// screen. One per ServiceHost; the host stops its worker before it lets go of the simulator, so
// the worker never runs a task of a simulator that is gone. Main thread, except where noted.
class AdSimulator : public std::enable_shared_from_this<AdSimulator> {
public:
    explicit AdSimulator(ServiceHost& host);

    using FillFn = std::function<void(bool filled, const std::string& failure)>;
    // A load of `kind` from `network`: after the configured delay the worker rolls the fill and
    // `deliver` gets the answer on the main thread, through the queue.
    void RequestFill(AdNetwork network, AdKind kind, FillFn deliver);
    // An SDK event: `fn` runs on the main thread `delay` seconds from now, raised on the worker.
    void Raise(double delay, std::function<void()> fn);
    // A full-screen ad through the current presenter; the close reaches `onClosed` as an SDK event.
    void ShowFullScreen(AdNetwork network, AdKind kind, AdPresenter::ClosedFn onClosed);

    // Banners on screen: the one shown last is the one the presenter shows; when it goes, the one
    // before it comes back. Answers a ticket for HideBanner; taps reach `onClicked` as SDK events.
    int ShowBanner(AdNetwork network, int heightPx, std::function<void()> onClicked);
    void HideBanner(int ticket);

    // Screen pixels per density-independent pixel: a 360-unit-wide phone, like most are.
    static float DisplayScale();

private:
    struct ShownBanner {
        int ticket;
        AdNetwork network;
        int heightPx;
        std::function<void()> onClicked;
    };
    void PresentTopBanner();

    ServiceHost& m_host;
    std::mt19937 m_rng;  // used on the worker only, one task at a time
    std::vector<ShownBanner> m_banners;
    int m_nextTicket = 1;
};

} // namespace eng
