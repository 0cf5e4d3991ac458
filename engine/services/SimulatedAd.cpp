/*
 * Drives one ad object through loading, showing and destruction, with the simulator giving the
 * answers. StartLoad asks for a fill; Answer settles the state, tells the subclass and, for
 * banners, sets the timer that calls StartLoad again. Callbacks hold weak handles and check the
 * state, and load answers also carry a generation number, so late ones are dropped. UpdateScreen
 * puts banners up or takes them down, and has to follow a change of state or visibility that
 * affects them.
 */
#include "engine/services/SimulatedAd.h"

#include "engine/core/Log.h"
#include "engine/services/AdSim.h"
#include "engine/services/AdSimulator.h"

namespace eng {
namespace {

std::string Describe(AdNetwork network, AdKind kind, const std::string& unit) {
    return DisplayName(network) + " " + std::string(KeyOf(kind)) + " '" + unit + "'";
}

} // namespace

SimulatedAd::SimulatedAd(std::weak_ptr<AdSimulator> simulator, AdNetwork network, AdKind kind, std::string unitId)
    : m_simulator(std::move(simulator)), m_network(network), m_kind(kind), m_unitId(std::move(unitId)) {}

SimulatedAd::~SimulatedAd() {
    if (!m_bannerTicket) return;
    // UpdateScreen would not do here: the state may still be Loaded, for which it keeps the banner
    // up.
    if (auto sim = m_simulator.lock()) sim->HideBanner(m_bannerTicket);
}

bool SimulatedAd::StartLoad() {
    std::string what = Describe(m_network, m_kind, m_unitId);
    if (m_state == State::Destroyed) {
        Log::Warning("Load of ", what, " after it was destroyed; ignored");
        return false;
    }
    if (m_state == State::Loading || m_refreshing) {
        Log::Info("Load of ", what, " while it is loading; ignored");
        return false;
    }
    if (m_state == State::Showing) {
        Log::Warning("Load of ", what, " while it is on screen; ignored");
        return false;
    }
    auto sim = m_simulator.lock();
    // Checked before the state changes, so an ad without a simulator does not get stuck in
    // Loading.
    if (!sim) return false;
    // A loaded banner keeps its ad on screen until the new one arrives.
    if (m_kind == AdKind::Banner && m_state == State::Loaded) m_refreshing = true;
    else m_state = State::Loading;
    int generation = ++m_generation;
    // An empty unit id turns even a granted fill into a failure, delivered through the same Answer
    // path.
    bool hasUnit = !m_unitId.empty();
    sim->RequestFill(m_network, m_kind, [weak = weak_from_this(), generation, hasUnit](bool filled, const std::string& failure) {
        if (auto self = weak.lock())
            self->Answer(filled && hasUnit, hasUnit ? failure : "Invalid request: the ad unit id is empty", generation);
    });
    return true;
}

void SimulatedAd::Answer(bool filled, const std::string& failure, int generation) {
    if (m_state == State::Destroyed || generation != m_generation) return;
    m_refreshing = false;
    if (filled) {
        m_state = State::Loaded;
        m_servedBy = AdSim::For(m_network, m_kind).servedBy;
    } else if (m_state == State::Loading) {
        // Only a load that began without an ad falls back to Idle; a failed refresh leaves the
        // state Loaded and the old ad in place.
        m_state = State::Idle;
    }
    UpdateScreen();
    OnLoadAnswer(filled, failure);
    // The handler may have destroyed the ad or started another load. In the second case the
    // generation has moved on, say from 3 to 4, and answer 4 sets the next timer.
    if (m_kind == AdKind::Banner && m_state != State::Destroyed && generation == m_generation) ScheduleRefresh(generation);
}

void SimulatedAd::ScheduleRefresh(int generation) {
    float refresh = AdSim::For(m_network, AdKind::Banner).refresh;
    if (refresh <= 0) return;
    RaiseEvent(refresh, [generation](SimulatedAd& self) {
        // A hidden banner refreshes too: that is how one hidden after a failed refresh comes back.
        if (generation == self.m_generation && self.m_state == State::Loaded) self.StartLoad();
    });
}

bool SimulatedAd::StartShow() {
    if (m_kind == AdKind::Banner || m_state != State::Loaded) return false;
    auto sim = m_simulator.lock();
    if (!sim) return false;
    m_state = State::Showing;
    RaiseEvent(0, [](SimulatedAd& self) { self.OnOpened(); });
    sim->ShowFullScreen(m_network, m_kind, [weak = weak_from_this()](bool watched, bool clicked) {
        auto self = weak.lock();
        if (!self || self->m_state != State::Showing) return;
        // Idle comes first so that OnShowEnded can call StartLoad at once; in Showing it would be
        // refused.
        self->m_state = State::Idle;
        self->OnShowEnded(watched, clicked);
    });
    return true;
}

void SimulatedAd::SetVisible(bool visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    UpdateScreen();
}

void SimulatedAd::MarkDestroyed() {
    if (m_state == State::Destroyed) return;
    m_state = State::Destroyed;
    ++m_generation;
    UpdateScreen();
}

void SimulatedAd::RaiseEvent(double delay, std::function<void(SimulatedAd&)> fn) {
    auto sim = m_simulator.lock();
    if (!sim) return;
    sim->Raise(delay, [weak = weak_from_this(), fn = std::move(fn)] {
        auto self = weak.lock();
        if (self && self->m_state != State::Destroyed) fn(*self);
    });
}

void SimulatedAd::UpdateScreen() {
    bool onScreen = m_kind == AdKind::Banner && m_visible && m_state == State::Loaded;
    auto sim = m_simulator.lock();
    if (!sim) return;
    // The ticket tells whether the banner is up, with 0 for none, so repeated calls change
    // nothing: a refresh that fills keeps the same ticket.
    if (onScreen && !m_bannerTicket) {
        m_bannerTicket = sim->ShowBanner(m_network, BannerHeightPx(), [weak = weak_from_this()] {
            auto self = weak.lock();
            if (self && self->m_state != State::Destroyed) self->OnBannerClicked();
        });
    } else if (!onScreen && m_bannerTicket) {
        sim->HideBanner(m_bannerTicket);
        m_bannerTicket = 0;
    }
}

} // namespace eng
