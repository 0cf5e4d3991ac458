/*
 * Turns simulated ads into the audience network's three object kinds. The factories at the end
 * make a banner view, interstitial or rewarded video that keeps a weak link to the simulator.
 * LoadAd starts a load in the SimulatedAd base, which answers through OnLoadAnswer; full-screen
 * ads then go through StartShow, OnOpened and OnShowEnded. Those overrides pass their events
 * through Emit, which drops them once a registered scene object has died. Dispose marks the ad
 * destroyed, and the end-of-show code checks for that state between events.
 */
#include "engine/services/AudienceAdNetworkStandIn.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/services/AdSimulator.h"
#include "engine/services/ServiceHost.h"
#include "engine/services/SimulatedAd.h"

namespace eng {
namespace {

// What the three object kinds share: registration with a scene object, and events that stop once
// that object or the ad is gone.
class AudienceAd : public SimulatedAd {
protected:
    using SimulatedAd::SimulatedAd;

    // m_registered remembers that an owner was given, because a dead owner and no owner both leave
    // m_owner empty. Passing null returns the ad to the unregistered state, where events are not
    // tied to a scene object.
    void RegisterWith(GameObject* owner) {
        m_owner = Ref<GameObject>(owner);
        m_registered = owner != nullptr;
    }
    // Never registered gives false, so events flow; registered with a living owner gives false as
    // well; only registered with a dead owner gives true.
    bool OwnerGone() const { return m_registered && !m_owner; }
    // The handler runs unless the registered owner died in the meantime.
    template <typename Fn, typename... Args> void Emit(const Fn& handler, Args&&... args) {
        if (!OwnerGone()) Fire(handler, std::forward<Args>(args)...);
    }

private:
    Ref<GameObject> m_owner;
    bool m_registered = false;
};

class SimAdView final : public AudienceAdNetworkSdk::AdView, public AudienceAd {
public:
    SimAdView(std::weak_ptr<AdSimulator> sim, const std::string& placement, AudienceAdNetworkSdk::AdSize size)
        : AudienceAd(std::move(sim), AdNetwork::Audience, AdKind::Banner, placement), m_size(size) {}
    void Register(GameObject* owner) override { RegisterWith(owner); }
    void LoadAd() override { StartLoad(); }
    // The position is ignored. A call before the ad has loaded returns false and leaves nothing
    // pending, so the caller has to call Show again after OnLoaded.
    bool Show(AudienceAdNetworkSdk::AdPosition) override {
        if (state() != State::Loaded) return false;
        SetVisible(true);
        // One impression is counted per fill: showing the same ad twice raises it once, and the
        // next filled load allows another. The flag is set here and not in the event, so two calls
        // in a row cannot both queue one.
        if (!m_impressionLogged) {
            m_impressionLogged = true;
            // The callback receives the ad as an argument instead of capturing this. The cast is
            // valid because the event is raised on this very SimAdView.
            RaiseEvent(0, [](SimulatedAd& self) {
                auto& view = static_cast<SimAdView&>(self);
                view.Emit(view.OnImpression);
            });
        }
        return true;
    }
    void Dispose() override { MarkDestroyed(); }
    const std::string& PlacementId() const override { return unitId(); }

private:
    void OnLoadAnswer(bool filled, const std::string& failure) override {
        if (filled) {
            // Cleared before OnLoaded, since that handler may call Show at once and must not meet
            // the flag of the previous fill. A failed load leaves the flag as it was.
            m_impressionLogged = false;
            Emit(OnLoaded);
        } else {
            Emit(OnFailed, failure);
        }
    }
    void OnBannerClicked() override { Emit(OnClicked); }
    int BannerHeightPx() const override {
        // Sizes other than Banner50 and Banner90 count as 250 units high. The result is rounded,
        // not cut off: 50 units at a scale of 1.25 are 62.5, which gives 63 pixels.
        int units = m_size == AudienceAdNetworkSdk::AdSize::Banner50 ? 50 : m_size == AudienceAdNetworkSdk::AdSize::Banner90 ? 90 : 250;
        return static_cast<int>(std::lround(units * AdSimulator::DisplayScale()));
    }

    AudienceAdNetworkSdk::AdSize m_size;
    bool m_impressionLogged = false;
};

class SimInterstitial final : public AudienceAdNetworkSdk::InterstitialAd, public AudienceAd {
public:
    SimInterstitial(std::weak_ptr<AdSimulator> sim, const std::string& placement)
        : AudienceAd(std::move(sim), AdNetwork::Audience, AdKind::Interstitial, placement) {}
    void Register(GameObject* owner) override { RegisterWith(owner); }
    void LoadAd() override { StartLoad(); }
    bool IsValid() const override { return state() == State::Loaded; }
    bool Show() override { return StartShow(); }
    void Dispose() override { MarkDestroyed(); }
    const std::string& PlacementId() const override { return unitId(); }

private:
    void OnLoadAnswer(bool filled, const std::string& failure) override {
        if (filled) Emit(OnLoaded);
        else Emit(OnFailed, failure);
    }
    void OnOpened() override { Emit(OnImpression); }
    void OnShowEnded(bool, bool clicked) override {
        if (clicked) Emit(OnClicked);
        // The OnClicked handler may have disposed of the ad, in which case OnClosed must not
        // follow.
        if (state() != State::Destroyed) Emit(OnClosed);
    }
};

class SimRewardedVideo final : public AudienceAdNetworkSdk::RewardedVideoAd, public AudienceAd {
public:
    SimRewardedVideo(std::weak_ptr<AdSimulator> sim, const std::string& placement)
        : AudienceAd(std::move(sim), AdNetwork::Audience, AdKind::Rewarded, placement) {}
    void Register(GameObject* owner) override { RegisterWith(owner); }
    void LoadAd() override { StartLoad(); }
    bool IsValid() const override { return state() == State::Loaded; }
    bool Show() override { return StartShow(); }
    void Dispose() override { MarkDestroyed(); }
    const std::string& PlacementId() const override { return unitId(); }

private:
    void OnLoadAnswer(bool filled, const std::string& failure) override {
        if (filled) Emit(OnLoaded);
        else Emit(OnFailed, failure);
    }
    void OnOpened() override { Emit(OnImpression); }
    // Watched to the end without a tap gives OnCompleted, OnRewardConfirmed, OnClosed. Tapped and
    // left early gives OnClicked, OnClosed, with no reward.
    void OnShowEnded(bool watchedToEnd, bool clicked) override {
        // Each step checks again: a handler may dispose of the ad.
        if (clicked) Emit(OnClicked);
        if (watchedToEnd && state() != State::Destroyed) Emit(OnCompleted);
        // Disposing of the ad in OnCompleted therefore forfeits the reward event as well as
        // OnClosed.
        if (watchedToEnd && state() != State::Destroyed) Emit(OnRewardConfirmed);
        if (state() != State::Destroyed) Emit(OnClosed);
    }
};

} // namespace

AudienceAdNetworkStandIn::AudienceAdNetworkStandIn(ServiceHost& host) : m_simulator(host.adSimulator()) {}

std::shared_ptr<AudienceAdNetworkSdk::AdView> AudienceAdNetworkStandIn::CreateAdView(const std::string& placementId, AdSize size) {
    return std::make_shared<SimAdView>(m_simulator, placementId, size);
}

std::shared_ptr<AudienceAdNetworkSdk::InterstitialAd> AudienceAdNetworkStandIn::CreateInterstitialAd(const std::string& placementId) {
    return std::make_shared<SimInterstitial>(m_simulator, placementId);
}

std::shared_ptr<AudienceAdNetworkSdk::RewardedVideoAd> AudienceAdNetworkStandIn::CreateRewardedVideoAd(const std::string& placementId) {
    return std::make_shared<SimRewardedVideo>(m_simulator, placementId);
}

AudienceAdNetworkSdk& AudienceAdNetworkSdk::Current() {
    // The factory binds the new object to the host it is handed, so it does not have to ask for
    // the current host again.
    return ServiceHost::Current().Get<AudienceAdNetworkSdk>([](ServiceHost& h) { return std::make_unique<AudienceAdNetworkStandIn>(h); });
}

void AudienceAdNetworkSdk::SetCurrent(std::unique_ptr<AudienceAdNetworkSdk> sdk) { ServiceHost::Current().Set(std::move(sdk)); }

} // namespace eng
