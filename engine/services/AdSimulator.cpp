/*
 * Answers ad loads, full-screen shows and banner taps in two hops: a task scheduled on the host's
 * worker, which then posts the callback to the main-thread queue. Settings are looked up by the
 * caller and copied into the task. Closes and taps come back from the presenter and pass through
 * Raise, so a handler never runs inside the presenter's own call. Banners form a stack whose last
 * entry is the one presented.
 */
#include "engine/services/AdSimulator.h"

#include <algorithm>

#include "engine/services/DeviceInfo.h"
#include "engine/services/ServiceHost.h"

namespace eng {

AdSimulator::AdSimulator(ServiceHost& host) : m_host(host), m_rng(AdSim::Seed()) {}

void AdSimulator::RequestFill(AdNetwork network, AdKind kind, FillFn deliver) {
    AdSimBehaviour sim = AdSim::For(network, kind);
    MainThreadQueue* queue = &m_host.queue();
    // The copied settings mean that a later Load or Reset does not alter a request under way. The
    // comparison below is strict: at a fill of 0.5 a roll of 0.49 fills and 0.5 does not.
    m_host.worker().Schedule(sim.delay, [this, queue, sim, deliver = std::move(deliver)]() mutable {
        // Every load rolls, even at a fill of 0 or 1, so that one setting does not shift the others' luck.
        bool filled = std::uniform_real_distribution<float>(0, 1)(m_rng) < sim.fill;
        queue->Post([filled, failure = sim.failure, deliver = std::move(deliver)] { deliver(filled, failure); });
    });
}

void AdSimulator::Raise(double delay, std::function<void()> fn) {
    MainThreadQueue* queue = &m_host.queue();
    m_host.worker().Schedule(delay, [queue, fn = std::move(fn)]() mutable { queue->Post(std::move(fn)); });
}

void AdSimulator::ShowFullScreen(AdNetwork network, AdKind kind, AdPresenter::ClosedFn onClosed) {
    AdSimBehaviour sim = AdSim::For(network, kind);
    // The presenter answers on the main thread; the SDK hears of the close on its own thread and
    // reports it from there, as a real one does.
    AdPresenter::Of(m_host).ShowFullScreen(network, kind, sim.duration,
                                           [weak = weak_from_this(), onClosed = std::move(onClosed)](bool watched, bool clicked) {
                                               // The presenter may answer after the simulator is
                                               // gone; the close is then dropped.
                                               if (auto self = weak.lock())
                                                   self->Raise(0, [onClosed, watched, clicked] { onClosed(watched, clicked); });
                                           });
}

int AdSimulator::ShowBanner(AdNetwork network, int heightPx, std::function<void()> onClicked) {
    int ticket = m_nextTicket++;
    m_banners.push_back({ticket, network, heightPx, std::move(onClicked)});
    PresentTopBanner();
    return ticket;
}

void AdSimulator::HideBanner(int ticket) {
    auto it = std::find_if(m_banners.begin(), m_banners.end(), [ticket](auto& b) { return b.ticket == ticket; });
    if (it == m_banners.end()) return;
    // Worked out before the erase, which invalidates the iterator. With banners 1, 2 and 3, hiding
    // 2 leaves 3 on screen, and hiding 3 afterwards brings back 1.
    bool wasTop = std::next(it) == m_banners.end();
    m_banners.erase(it);
    if (!wasTop) return;
    if (m_banners.empty()) AdPresenter::Of(m_host).HideBanner();
    else PresentTopBanner();
}

void AdSimulator::PresentTopBanner() {
    const ShownBanner& top = m_banners.back();
    // The click handler is copied, because the reference into the vector does not outlast later
    // changes to it.
    AdPresenter::Of(m_host).ShowBanner(top.network, top.heightPx, [weak = weak_from_this(), clicked = top.onClicked] {
        auto self = weak.lock();
        if (self && clicked) self->Raise(0, clicked);
    });
}

float AdSimulator::DisplayScale() { return static_cast<float>(DeviceInfo::ScreenWidth()) / 360.0f; }

} // namespace eng
