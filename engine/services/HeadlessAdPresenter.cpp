/*
 * Acts as the player when there is no window. Showing an ad records it in the shared state at once
 * and schedules the viewer's reaction, which the worker posts back to the main thread. Back() or a
 * newer banner may come first, so a delayed reaction looks up its ad by id, or compares the
 * banner's show number, and does nothing if that is out of date. A full-screen ad leaves the list
 * before its onClosed runs, so it is closed only once.
 */
#include "engine/services/HeadlessAdPresenter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/AdSim.h"
#include "engine/services/ServiceHost.h"

namespace eng {
namespace {

// The viewer acts on the main thread, as a player would: the worker only keeps the time.
void OnMainAfter(ServiceHost& host, double delay, std::function<void()> fn) {
    // Only the address is captured, so the queue has to outlive the tasks pending on the worker.
    MainThreadQueue* queue = &host.queue();
    host.worker().Schedule(delay, [queue, fn = std::move(fn)]() mutable { queue->Post(std::move(fn)); });
}

} // namespace

HeadlessAdPresenter::HeadlessAdPresenter(ServiceHost& host) : m_host(host) {}

void HeadlessAdPresenter::ShowFullScreen(AdNetwork network, AdKind kind, float seconds, ClosedFn onClosed) {
    AdSimBehaviour sim = AdSim::For(network, kind);
    seconds = std::max(seconds, 0.0f);
    bool watches = sim.viewer == AdViewer::Watch;
    // With close_after at 5, a 30 second ad stays 30 seconds for a watching viewer and 5 for the
    // others; a 3 second ad stays 3 for both.
    float stay = watches ? seconds : std::min(sim.closeAfter, seconds);
    std::string what = DisplayName(network) + " " + std::string(KeyOf(kind));
    Log::Info("Ad on screen: ", what, ", ", seconds, " s; the viewer will ", KeyOf(sim.viewer));
    int id = ++m_state->nextId;
    m_state->fullScreen.push_back({id, kind, what, seconds, m_host.worker().Now(), std::move(onClosed)});
    OnMainAfter(m_host, stay, [state = m_state, id, watches, clicked = sim.viewer == AdViewer::Tap] {
        auto it = std::find_if(state->fullScreen.begin(), state->fullScreen.end(), [id](const FullScreen& ad) { return ad.id == id; });
        // Closed already, by the back key.
        if (it == state->fullScreen.end()) return;
        // Taken out of the list before the callback, because onClosed may show another ad and so
        // move the vector's elements.
        FullScreen ad = std::move(*it);
        state->fullScreen.erase(it);
        if (clicked) Log::Info("Ad tapped: ", ad.what);
        Log::Info("Ad closed: ", ad.what, watches ? ", watched to the end" : ", closed early");
        if (ad.onClosed) ad.onClosed(watches, clicked);
    });
}

bool HeadlessAdPresenter::Back() {
    if (m_state->fullScreen.empty()) return false;
    FullScreen& top = m_state->fullScreen.back();
    double shown = m_host.worker().Now() - top.shownAt;
    // Too early for the close button: the key is used up but the ad stays. The small tolerance
    // keeps clock rounding from refusing a press made exactly on time.
    if (shown + 1e-6 < CloseButtonAfter(top.kind, top.seconds)) return true;
    FullScreen ad = std::move(top);
    m_state->fullScreen.pop_back();
    // Leaving a 30 second ad after 12 seconds counts as closed early; at 30 it counts as watched.
    bool watched = shown + 1e-6 >= ad.seconds;
    Log::Info("Ad closed by the back key: ", ad.what, watched ? ", watched to the end" : ", closed early");
    if (ad.onClosed) ad.onClosed(watched, false);
    return true;
}

void HeadlessAdPresenter::ShowBanner(AdNetwork network, int heightPx, std::function<void()> onClicked) {
    m_state->banner = Banner{network, heightPx};
    // Numbers each showing, so a tap scheduled for banner 1 is dropped once banner 2 has replaced
    // it.
    int show = ++m_state->bannerShows;
    Log::Info("Ad banner on screen: ", DisplayName(network), ", ", heightPx, " px high");
    AdSimBehaviour sim = AdSim::For(network, AdKind::Banner);
    if (sim.viewer != AdViewer::Tap || !onClicked) return;
    OnMainAfter(m_host, sim.closeAfter, [state = m_state, show, network, onClicked = std::move(onClicked)] {
        if (state->bannerShows != show || !state->banner) return;
        Log::Info("Ad banner tapped: ", DisplayName(network));
        onClicked();
    });
}

void HeadlessAdPresenter::HideBanner() {
    if (!m_state->banner) return;
    Log::Info("Ad banner hidden: ", DisplayName(m_state->banner->network));
    m_state->banner.reset();
    ++m_state->bannerShows;
}

} // namespace eng
