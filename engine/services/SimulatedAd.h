#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/services/AdNetwork.h"

namespace eng {

class AdSimulator;

// The life of one simulated ad object, shared by the ad objects of the three network stand-ins:
// idle -> loading -> loaded -> showing -> idle again (a shown ad is used up and may be loaded
// anew), or destroyed at any point, after which it answers nothing. Each network's class turns
// these steps into its own SDK's events.
//
// Made with std::make_shared only (the SDK hands out shared_ptr): pending answers hold a weak
// handle, so an object the game lets go of simply hears nothing more. Main thread.
class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
public:
    virtual ~SimulatedAd();
    SimulatedAd(const SimulatedAd&) = delete;
    SimulatedAd& operator=(const SimulatedAd&) = delete;

protected:
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };

    SimulatedAd(std::weak_ptr<AdSimulator> simulator, AdNetwork network, AdKind kind, std::string unitId);

    // Starts a load; false (logged) while one runs or after Destroy. The answer comes to
    // OnLoadAnswer, with the state already Loaded (filled) or Idle (not filled).
    bool StartLoad();
    // Puts a loaded full-screen ad on screen; false when it is not loaded. OnOpened follows as an
    // SDK event, then OnShowEnded when the viewer closed it (the state is Idle again by then).
    bool StartShow();
    // Banners: whether the view wants to be seen; it is on screen while it is also loaded.
    void SetVisible(bool visible);
    void MarkDestroyed();
    // An SDK event `delay` seconds from now, dropped if this object is destroyed or gone by then.
    void RaiseEvent(double delay, std::function<void(SimulatedAd&)> fn);

    virtual void OnLoadAnswer(bool filled, const std::string& failure) = 0;
    virtual void OnOpened() {}
    virtual void OnShowEnded(bool /*watchedToEnd*/, bool /*clicked*/) {}
    virtual void OnBannerClicked() {}
    virtual int BannerHeightPx() const { return 0; }

    // Calls an event handler through a copy, so a handler may reassign itself while it runs.
    template <typename Fn, typename... Args> static void Fire(const Fn& handler, Args&&... args) {
        Fn copy = handler;
        if (copy) copy(std::forward<Args>(args)...);
    }

    State state() const { return m_state; }
    bool visible() const { return m_visible; }
    AdNetwork network() const { return m_network; }
    AdKind kind() const { return m_kind; }
    const std::string& unitId() const { return m_unitId; }
    // Empty until the first fill: the class name of the mediation adapter that served the ad.
    const std::string& servedBy() const { return m_servedBy; }

private:
    void Answer(bool filled, const std::string& failure, int generation);
    void ScheduleRefresh(int generation);
    void UpdateScreen();

    std::weak_ptr<AdSimulator> m_simulator;
    AdNetwork m_network;
    AdKind m_kind;
    std::string m_unitId;
    std::string m_servedBy;
    State m_state = State::Idle;
    bool m_visible = false;
    bool m_refreshing = false;
    int m_generation = 0;
    int m_bannerTicket = 0;
};

} // namespace eng
