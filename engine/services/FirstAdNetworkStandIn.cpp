/*
 * Plays the first ad network with simulated ads. The factories make banner, interstitial and
 * rewarded objects over SimulatedAd, whose callbacks are translated into the SDK's public
 * handlers: a load ends in OnLoadAnswer, a full-screen show in OnOpened and then OnShowEnded.
 * Initialize reports the configured mediation adapters through the simulator, and creating or
 * loading an ad does not check whether it has run. Banner sizes are kept in density-independent
 * units and become pixels only through the simulator's display scale.
 */
#include "engine/services/FirstAdNetworkStandIn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/AdSim.h"
#include "engine/services/AdSimulator.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/ServiceHost.h"
#include "engine/services/SimulatedAd.h"

namespace eng {
namespace {

class SimBanner final : public FirstAdNetworkSdk::BannerView, public SimulatedAd {
public:
    SimBanner(std::weak_ptr<AdSimulator> sim, const std::string& unit, FirstAdNetworkSdk::AdSize size)
        : SimulatedAd(std::move(sim), AdNetwork::First, AdKind::Banner, unit), m_size(size) {
        // Makes Show unnecessary for a new banner; it is needed only to undo Hide.
        SetVisible(true);
    }
    void LoadAd() override { StartLoad(); }
    void Show() override { SetVisible(true); }
    void Hide() override { SetVisible(false); }
    void Destroy() override { MarkDestroyed(); }
    float GetHeightInPixels() const override { return static_cast<float>(m_size.height) * AdSimulator::DisplayScale(); }
    float GetWidthInPixels() const override { return static_cast<float>(m_size.width) * AdSimulator::DisplayScale(); }
    const std::string& UnitId() const override { return unitId(); }
    std::string MediationAdapterClassName() const override { return servedBy(); }

private:
    void OnLoadAnswer(bool filled, const std::string& failure) override {
        if (filled) Fire(OnAdLoaded);
        else Fire(OnAdFailedToLoad, failure);
    }
    void OnBannerClicked() override {
        Fire(OnAdOpening);
        // Coming back from the advertiser's page is raised as an event of its own instead of being
        // fired in the same callback as OnAdOpening.
        RaiseEvent(0, [](SimulatedAd& self) { Fire(static_cast<SimBanner&>(self).OnAdClosed); });
    }
    // The presenter needs whole pixels, while GetHeightInPixels keeps the fraction: 50 units at a
    // scale of 1.25 are 62.5 there and 63 here.
    int BannerHeightPx() const override { return static_cast<int>(std::lround(GetHeightInPixels())); }

    FirstAdNetworkSdk::AdSize m_size;
};

class SimInterstitial final : public FirstAdNetworkSdk::InterstitialAd, public SimulatedAd {
public:
    SimInterstitial(std::weak_ptr<AdSimulator> sim, const std::string& unit)
        : SimulatedAd(std::move(sim), AdNetwork::First, AdKind::Interstitial, unit) {}
    void LoadAd() override { StartLoad(); }
    bool IsLoaded() const override { return state() == State::Loaded; }
    void Show() override {
        // A refused show reaches no handler, so a caller waiting for OnAdClosed would wait in
        // vain; check IsLoaded first.
        if (!StartShow()) Log::Warning("First network interstitial '", unitId(), "' shown before it loaded; ignored");
    }
    void Destroy() override { MarkDestroyed(); }
    const std::string& UnitId() const override { return unitId(); }
    std::string MediationAdapterClassName() const override { return servedBy(); }

private:
    void OnLoadAnswer(bool filled, const std::string& failure) override {
        if (filled) Fire(OnAdLoaded);
        else Fire(OnAdFailedToLoad, failure);
    }
    void OnOpened() override { Fire(OnAdOpening); }
    void OnShowEnded(bool, bool clicked) override {
        if (clicked) Fire(OnAdLeavingApplication);
        // The handler for OnAdLeavingApplication may have destroyed the ad, and a destroyed ad
        // must not report closing.
        if (state() != State::Destroyed) Fire(OnAdClosed);
    }
};

class SimRewarded final : public FirstAdNetworkSdk::RewardedAd, public SimulatedAd {
public:
    SimRewarded(std::weak_ptr<AdSimulator> sim, const std::string& unit)
        : SimulatedAd(std::move(sim), AdNetwork::First, AdKind::Rewarded, unit) {}
    void LoadAd() override { StartLoad(); }
    bool IsLoaded() const override { return state() == State::Loaded; }
    void Show() override {
        if (StartShow()) return;
        // Raised as an event and not fired directly, so that the handler does not run inside the
        // caller's own Show.
        RaiseEvent(0, [](SimulatedAd& self) { Fire(static_cast<SimRewarded&>(self).OnAdFailedToShow, std::string("The ad is not ready to be shown")); });
    }
    void Destroy() override { MarkDestroyed(); }
    const std::string& UnitId() const override { return unitId(); }
    std::string MediationAdapterClassName() const override { return servedBy(); }

private:
    void OnLoadAnswer(bool filled, const std::string& failure) override {
        if (filled) Fire(OnAdLoaded);
        else Fire(OnAdFailedToLoad, failure);
    }
    void OnOpened() override { Fire(OnAdOpening); }
    // The tap flag is dropped because RewardedAd has no handler for it. Reward type and amount are
    // read from the settings when the show ends, not when the ad loads.
    void OnShowEnded(bool watchedToEnd, bool) override {
        if (watchedToEnd)
            Fire(OnUserEarnedReward, FirstAdNetworkSdk::Reward{AdSim::RewardType(AdNetwork::First), static_cast<double>(AdSim::RewardAmount(AdNetwork::First))});
        // Checked after the reward because its handler may destroy the ad.
        if (state() != State::Destroyed) Fire(OnAdClosed);
    }
};

} // namespace

FirstAdNetworkStandIn::FirstAdNetworkStandIn(ServiceHost& host) : m_simulator(host.adSimulator()) {}

void FirstAdNetworkStandIn::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    auto sim = m_simulator.lock();
    // With the simulator gone nothing can be scheduled, and onComplete is not called.
    if (!sim) return;
    InitializationStatus status;
    // The report is built now and travels with the event. Adapters that are not ready are listed
    // too, with their state and a message.
    for (auto& a : AdSim::Adapters(AdNetwork::First))
        status.adapters.push_back({a.className, a.ready ? AdapterState::Ready : AdapterState::NotReady,
                                   a.ready ? "Ready" : "Adapter is not ready (simulated)"});
    // Only a finished start removes the delay. With a delay of 1 second, calls at 0 and 0.4 report
    // at about 1 and 1.4, while a call at 3 reports without further delay.
    double delay = *m_initialized ? 0 : AdSim::InitDelay(AdNetwork::First);
    // The event shares the flag and does not capture this, so it can still run after this object
    // has been replaced.
    sim->Raise(delay, [initialized = m_initialized, status = std::move(status), onComplete = std::move(onComplete)] {
        if (!*initialized) Log::Info("First network SDK started with ", status.adapters.size(), " mediation adapters");
        *initialized = true;
        // The flag is set before this call, so IsInitialized() is already true inside the handler.
        // An empty onComplete is allowed.
        if (onComplete) onComplete(status);
    });
}

std::shared_ptr<FirstAdNetworkSdk::BannerView> FirstAdNetworkStandIn::CreateBannerView(const std::string& unitId, AdSize size,
                                                                                      AdPosition) {
    // Where the view sits is the presenter's business: banners always go in the strip at the bottom.
    return std::make_shared<SimBanner>(m_simulator, unitId, size);
}

std::shared_ptr<FirstAdNetworkSdk::InterstitialAd> FirstAdNetworkStandIn::CreateInterstitialAd(const std::string& unitId) {
    return std::make_shared<SimInterstitial>(m_simulator, unitId);
}

std::shared_ptr<FirstAdNetworkSdk::RewardedAd> FirstAdNetworkStandIn::CreateRewardedAd(const std::string& unitId) {
    return std::make_shared<SimRewarded>(m_simulator, unitId);
}

FirstAdNetworkSdk::AdSize FirstAdNetworkStandIn::AdaptiveBannerSizeAtFullWidth() const {
    float scale = DisplayScale();
    // The division turns pixels into units: a 720 x 1280 screen at a scale of 2 becomes 360 x 640.
    int width = static_cast<int>(std::lround(DeviceInfo::ScreenWidth() / scale));
    int height = static_cast<int>(std::lround(DeviceInfo::ScreenHeight() / scale));
    // The network's adaptive sizes: a phone-width banner grows with the width, within 50..90
    // units in portrait; in landscape it keeps to a sixth of the screen height.
    int adaptive = static_cast<int>(std::lround(width * 50.0 / 320.0));
    // Landscape example: 640 x 360 units give an adaptive height of 100 and a sixth of the screen
    // of 60, so the banner is 60 high. The lower limit of 32 takes effect on screens less than 192
    // units high.
    if (width > height) return {width, std::clamp(std::min(adaptive, height / 6), 32, 90)};
    // Portrait, and also a square screen: a width of 360 gives 56.25, rounded to 56. Widths up to
    // 320 stay at 50, and from 576 on the height stays at 90.
    return {width, std::clamp(adaptive, 50, 90)};
}

float FirstAdNetworkStandIn::DisplayScale() const { return AdSimulator::DisplayScale(); }

FirstAdNetworkSdk& FirstAdNetworkSdk::Current() {
    return ServiceHost::Current().Get<FirstAdNetworkSdk>([](ServiceHost& h) { return std::make_unique<FirstAdNetworkStandIn>(h); });
}

void FirstAdNetworkSdk::SetCurrent(std::unique_ptr<FirstAdNetworkSdk> sdk) { ServiceHost::Current().Set(std::move(sdk)); }

} // namespace eng
