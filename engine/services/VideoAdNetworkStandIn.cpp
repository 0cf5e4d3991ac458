/*
 * Simulates the SDK of the video ad network by keeping a table of placements whose loads and shows
 * run on the shared AdSimulator. Initialize queues a delayed start; when it fires, the known
 * placements and the ids requested meanwhile are loaded through Core. Results come back either as
 * SimulatedAd callbacks in Placement or as events queued by NotifySoon, and both end in
 * Core::Notify, which calls the listeners. Core is shared so that queued events can hold it weakly
 * and do nothing once the SDK object is gone.
 */
#include "engine/services/VideoAdNetworkStandIn.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/AdSim.h"
#include "engine/services/AdSimulator.h"
#include "engine/services/ServiceHost.h"
#include "engine/services/SimulatedAd.h"

namespace eng {

// The SDK's state, shared with its pending events so that they can tell when it is gone.
class VideoAdNetworkStandIn::Core : public std::enable_shared_from_this<Core> {
public:
    explicit Core(std::weak_ptr<AdSimulator> simulator) : simulator(std::move(simulator)) {}

    class Placement;

    // Calls every listener still registered when its turn comes (a listener may remove another).
    template <typename Fn> void Notify(Fn fn) {
        // Iterates over a copy because a listener may add or remove listeners from inside its
        // callback, which would invalidate iterators into the live vector. One added during the
        // round first hears the next event.
        auto snapshot = listeners;
        for (Listener* l : snapshot)
            if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) fn(*l);
    }
    // An SDK event raised now on the worker, reaching the listeners on the main thread.
    template <typename Fn> void NotifySoon(Fn fn) {
        auto sim = simulator.lock();
        if (!sim) return;
        // The listener list is read when the event is delivered, not when it is raised, so a
        // listener removed in between is not called.
        sim->Raise(0, [weak = weak_from_this(), fn] {
            if (auto self = weak.lock()) self->Notify(fn);
        });
    }

    // Returns the placement, creating it on first use, or nullptr for an id that AdSim gives no
    // kind for. The map keeps ownership, so callers must not delete the pointer.
    Placement* Find(const std::string& id);
    void LoadPlacement(const std::string& id);

    std::weak_ptr<AdSimulator> simulator;
    std::vector<Listener*> listeners;
    std::map<std::string, std::shared_ptr<Placement>> placements;
    // Ids passed to Load while the SDK is starting; being a set, it keeps one entry however often
    // an id is requested.
    std::set<std::string> loadsAfterStart;
    bool initializing = false;
    bool initialized = false;
    // Id of the banner shown last. HideBanner leaves it set, so it does not tell whether the
    // banner is visible.
    std::string banner;
};

class VideoAdNetworkStandIn::Core::Placement final : public SimulatedAd {
public:
    Placement(std::weak_ptr<AdSimulator> sim, std::weak_ptr<Core> core, const std::string& id, AdKind kind)
        : SimulatedAd(std::move(sim), AdNetwork::Video, kind, id), m_core(std::move(core)) {}

    bool IsReady() const { return state() == State::Loaded; }
    bool IsLoading() const { return state() == State::Loading; }
    bool IsBanner() const { return kind() == AdKind::Banner; }
    void Load() { StartLoad(); }
    bool Show() { return StartShow(); }
    void SetShown(bool shown) { SetVisible(shown); }

private:
    // Locking the weak pointer also keeps Core alive until the last listener returns, even if one
    // of them destroys the SDK object.
    void OnLoadAnswer(bool filled, const std::string& failure) override {
        auto core = m_core.lock();
        if (!core) return;
        std::string id = unitId();
        if (filled) core->Notify([&](Listener& l) { l.OnReady(id); });
        else core->Notify([&](Listener& l) { l.OnError("Placement '" + id + "' failed to load: " + failure); });
    }
    void OnOpened() override {
        if (auto core = m_core.lock()) core->Notify([id = unitId()](Listener& l) { l.OnStart(id); });
    }
    void OnShowEnded(bool watchedToEnd, bool) override {
        auto result = watchedToEnd ? ShowResult::Finished : ShowResult::Skipped;
        if (auto core = m_core.lock()) core->Notify([id = unitId(), result](Listener& l) { l.OnFinish(id, result); });
    }
    // Scales a height of 50 to pixels and rounds to the nearest: a display scale of 1.25 gives
    // 62.5, which becomes 63.
    int BannerHeightPx() const override { return static_cast<int>(std::lround(50 * AdSimulator::DisplayScale())); }

    // Weak because Core owns its placements through shared_ptr; a strong pointer back would form a
    // cycle and neither would be freed.
    std::weak_ptr<Core> m_core;
};

VideoAdNetworkStandIn::Core::Placement* VideoAdNetworkStandIn::Core::Find(const std::string& id) {
    if (auto it = placements.find(id); it != placements.end()) return it->second.get();
    auto kind = AdSim::VideoPlacementKind(id);
    if (!kind) return nullptr;
    // weak_from_this yields a usable pointer only when a shared_ptr owns Core, which the
    // constructor of VideoAdNetworkStandIn ensures with make_shared.
    auto made = std::make_shared<Placement>(simulator, weak_from_this(), id, *kind);
    Placement* raw = made.get();
    placements[id] = std::move(made);
    return raw;
}

void VideoAdNetworkStandIn::Core::LoadPlacement(const std::string& id) {
    Placement* p = Find(id);
    if (!p) {
        Log::Warning("Video network: no placement '", id, "' in this game");
        NotifySoon([id](Listener& l) { l.OnError("Placement '" + id + "' does not exist"); });
        return;
    }
    // A placement that is loading or already holds an ad is left alone, so repeated requests start
    // no second load.
    if (!p->IsReady() && !p->IsLoading()) p->Load();
}

VideoAdNetworkStandIn::VideoAdNetworkStandIn(ServiceHost& host) : m_core(std::make_shared<Core>(host.adSimulator())) {}

// Releases the only lasting shared_ptr to Core; the start-up event and those from NotifySoon then
// fail to lock theirs and end quietly.
VideoAdNetworkStandIn::~VideoAdNetworkStandIn() = default;

bool VideoAdNetworkStandIn::IsSupported() const { return AdSim::VideoSupported(); }

void VideoAdNetworkStandIn::Initialize(const std::string& gameId, bool testMode) {
    if (!IsSupported()) {
        Log::Info("Video network SDK: not supported on this device");
        return;
    }
    // A second call changes nothing, even with another game id or test mode.
    if (m_core->initializing || m_core->initialized) {
        Log::Info("Video network SDK: already started");
        return;
    }
    if (gameId.empty()) {
        Log::Error("Video network SDK: cannot start without a game id");
        m_core->NotifySoon([](Listener& l) { l.OnError("Initialization failed: the game id is empty"); });
        return;
    }
    // Checked before initializing is set, so the SDK does not stay marked as starting when no
    // event can be raised to finish it.
    auto sim = m_core->simulator.lock();
    if (!sim) return;
    m_core->initializing = true;
    Log::Info("Video network SDK starting", testMode ? " in test mode" : "");
    sim->Raise(AdSim::InitDelay(AdNetwork::Video), [weak = std::weak_ptr<Core>(m_core)] {
        auto core = weak.lock();
        if (!core) return;
        core->initializing = false;
        core->initialized = true;
        Log::Info("Video network SDK started");
        // Merges the early requests with the known placements so that each id is loaded once:
        // requests {a, b} and placements {b, c} give loads of a, b and c. An unknown id among the
        // requests is reported through OnError at this point.
        std::set<std::string> loads(core->loadsAfterStart);
        core->loadsAfterStart.clear();
        for (auto& id : AdSim::VideoPlacements()) loads.insert(id);
        for (auto& id : loads) core->LoadPlacement(id);
    });
}

bool VideoAdNetworkStandIn::IsInitialized() const { return m_core->initialized; }

void VideoAdNetworkStandIn::AddListener(Listener* listener) {
    auto& ls = m_core->listeners;
    // Ignores null and repeated registration, so a listener hears an event once and a single
    // RemoveListener is enough.
    if (listener && std::find(ls.begin(), ls.end(), listener) == ls.end()) ls.push_back(listener);
}

void VideoAdNetworkStandIn::RemoveListener(Listener* listener) { std::erase(m_core->listeners, listener); }

void VideoAdNetworkStandIn::Load(const std::string& placementId) {
    if (m_core->initializing) {
        m_core->loadsAfterStart.insert(placementId);
        return;
    }
    if (!m_core->initialized) {
        Log::Warning("Video network SDK: load of '", placementId, "' before the SDK was started; ignored");
        return;
    }
    m_core->LoadPlacement(placementId);
}

bool VideoAdNetworkStandIn::IsReady(const std::string& placementId) const {
    // Looks in the map directly instead of calling Find, so a query never creates a placement.
    auto it = m_core->placements.find(placementId);
    return m_core->initialized && it != m_core->placements.end() && it->second->IsReady();
}

void VideoAdNetworkStandIn::Show(const std::string& placementId) {
    auto it = m_core->placements.find(placementId);
    // The order matters: Show runs only for a known placement that is not a banner. If it returns
    // true, OnFinish comes later from OnShowEnded; every other case falls through to the Failed
    // event below.
    if (it != m_core->placements.end() && !it->second->IsBanner() && it->second->Show()) return;
    Log::Warning("Video network SDK: placement '", placementId, "' is not ready to show");
    m_core->NotifySoon([placementId](Listener& l) { l.OnFinish(placementId, ShowResult::Failed); });
}

void VideoAdNetworkStandIn::SetBannerPosition(BannerPosition) {
    // The presenter keeps every banner in the strip at the bottom; the game asks for bottom centre.
}

void VideoAdNetworkStandIn::ShowBanner(const std::string& placementId) {
    auto it = m_core->placements.find(placementId);
    if (it == m_core->placements.end() || !it->second->IsBanner() || !it->second->IsReady()) {
        m_core->NotifySoon([placementId](Listener& l) { l.OnFinish(placementId, ShowResult::Failed); });
        return;
    }
    // Hides the previous banner before the new one appears, so two banner placements are not shown
    // together. Showing the same id again skips this step.
    if (!m_core->banner.empty() && m_core->banner != placementId)
        if (auto old = m_core->placements.find(m_core->banner); old != m_core->placements.end()) old->second->SetShown(false);
    m_core->banner = placementId;
    it->second->SetShown(true);
    m_core->NotifySoon([placementId](Listener& l) { l.OnFinish(placementId, ShowResult::Finished); });
}

void VideoAdNetworkStandIn::HideBanner() {
    if (auto it = m_core->placements.find(m_core->banner); it != m_core->placements.end()) it->second->SetShown(false);
}

VideoAdNetworkSdk& VideoAdNetworkSdk::Current() {
    return ServiceHost::Current().Get<VideoAdNetworkSdk>([](ServiceHost& h) { return std::make_unique<VideoAdNetworkStandIn>(h); });
}

void VideoAdNetworkSdk::SetCurrent(std::unique_ptr<VideoAdNetworkSdk> sdk) { ServiceHost::Current().Set(std::move(sdk)); }

} // namespace eng
