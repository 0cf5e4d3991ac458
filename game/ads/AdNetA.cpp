/*
 * Turns show requests from ad tasks into calls on the first network's SDK, and the SDK's events
 * back into task results, analytics and statistics. InitSdkParams has to run before Init, which
 * preloads from the unit ids it fills in. Interstitials and rewarded videos are shown only from a
 * slot that is loaded; a miss starts new loads and passes the task on without waiting for them. A
 * new banner works the other way round: its task is held while the view loads and is answered by
 * the view's handlers. The task pointers of the base class link each show call to those later
 * events.
 */
#include "game/ads/AdNetA.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/AdIds.h"
#include "game/ads/AdTask.h"
#include "game/ads/Ads.h"
#include "game/ads/BannerStrip.h"
#include "game/ads/Logger.h"
#include "game/analytics/StatsWrapper.h"
#include "game/core/GGame.h"
#include "game/core/User.h"
#include "game/support/CUtils.h"

using eng::AdIds;
using eng::AdKind;
using eng::AdNetwork;

namespace {

// The SDK's display scale, with a scale it cannot tell counted as 1.
float ScaleOr1(float scale) { return std::fabs(scale) < 0.0001f ? 1.0f : scale; }

} // namespace

void AdNetA::InitSdkParams() {
    appid = AdIds::AppId(AdNetwork::First);
    unitid_banners = AdIds::Units(AdNetwork::First, AdKind::Banner);
    interstitialIds = AdIds::Units(AdNetwork::First, AdKind::Interstitial);
    rewardUnitIds.clear();
    // Both placements get an entry even when they have no units, so readers of the map must allow
    // for an empty list as well as a missing key.
    for (AdPlacement placement : {AdPlacement::SkipReward, AdPlacement::Hint})
        rewardUnitIds[placement] = AdIds::Units(AdNetwork::First, AdKind::Rewarded, NameOf(placement));
    Name = AdIds::ShortName(AdNetwork::First);
}

eng::Routine AdNetA::Init() {
    // Each id is overwritten with the test unit of its kind, and the lists keep their lengths, so
    // unit indices mean the same in both modes. This has to come before the first request, because
    // an ad takes its unit id when it is created.
    if (Ads::DEBUG) {
        std::fill(unitid_banners.begin(), unitid_banners.end(), AdIds::TestUnit(AdNetwork::First, AdKind::Banner));
        std::fill(interstitialIds.begin(), interstitialIds.end(), AdIds::TestUnit(AdNetwork::First, AdKind::Interstitial));
        for (auto& [placement, units] : rewardUnitIds)
            std::fill(units.begin(), units.end(), AdIds::TestUnit(AdNetwork::First, AdKind::Rewarded));
    }
    // The weak pointer keeps a late completion from reaching an adapter that is gone, and does not
    // keep the adapter alive just for this callback. The downcast holds because the pointer was
    // taken from this same object.
    std::weak_ptr<AdBase> weak = weak_from_this();
    Sdk::Current().Initialize([weak](const Sdk::InitializationStatus& status) {
        if (auto self = weak.lock()) static_cast<AdNetA&>(*self).OnInitComplete(status);
    });
    RequestInterstitial();
    co_await eng::WaitSeconds(PreloadPause());
    for (AdPlacement placement : Ads::rewardedVideoPlacements) {
        auto units = rewardUnitIds.find(placement);
        // Placements without units are skipped before the wait, so they add no delay to the
        // start-up.
        if (units == rewardUnitIds.end() || units->second.empty()) continue;
        RequestRewardAd(placement);
        co_await eng::WaitSeconds(PreloadPause());
    }
    co_await eng::NextFrame();
}

void AdNetA::OnInitComplete(const Sdk::InitializationStatus& status) {
    Logger::Log("AdNetA initialized with ", status.adapters.size(), " mediation adapters");
    for (const auto& adapter : status.adapters) {
        bool ready = adapter.state == Sdk::AdapterState::Ready;
        Logger::Log("AdNetA adapter ", adapter.className, ": ", adapter.description);
        eng::Log::Info("Adapter: ", adapter.className, ready ? " is initialized." : " not ready.");
    }
}

std::string AdNetA::GetPlacementId(AdPlacement placement, int idx) const {
    return PlacementId(placement, idx, interstitialIds, unitid_banners, rewardUnitIds);
}

// Once a view has loaded it is reused whatever idIdx says, and the task succeeds at once. Before
// that, the task is kept, the view of the chosen unit starts loading, and the answer comes from
// the view's handlers.
bool AdNetA::ShowBanner(std::shared_ptr<AdTask> task, int idIdx) {
    // One banner request at a time; the banner driver asks again only after its callback.
    if (m_bannerTask) return true;
    // Every view is hidden first, so after the Show below the current view is the one on screen.
    HideBanner();
    if (m_currentBannerView) {
        m_currentBannerView->Show();
        task->OnAdCompletedSuccess(::Advertiser::NetA);
        m_bannerTask.reset();
        return true;
    }
    if (unitid_banners.empty()) {
        Logger::LogWarning("AdNetA has no banner unit");
        task->ReqNextAd();
        return false;
    }
    // Stored before LoadAd, so the handlers find the task however early they run.
    m_bannerTask = task;
    // An index outside the list is moved to its nearest end: with two units, 5 uses unit 1 and -1
    // uses unit 0. The list is not empty here, which clamp needs for a valid upper bound.
    int index = std::clamp(idIdx, 0, static_cast<int>(unitid_banners.size()) - 1);
    Sdk& sdk = Sdk::Current();
    // Views are created in unit order up to the index, so a view's position is also its unit
    // index. With no views yet and index 1, views 0 and 1 are both created but only view 1 is
    // loaded.
    while (static_cast<int>(banners.size()) < index + 1) {
        Sdk::AdSize size = CUtils::IsIpad() ? sdk.StandardBannerSize() : sdk.AdaptiveBannerSizeAtFullWidth();
        auto view = sdk.CreateBannerView(unitid_banners[banners.size()], size, Sdk::AdPosition::Bottom);
        AttachBannerHandlers(*view);
        banners.push_back(std::move(view));
    }
    banners[static_cast<size_t>(index)]->LoadAd();
    StatsWrapper::Ad_Banner_Req_Times();
    return true;
}

// Handlers capture the adapter and the view they belong to, never the view's own shared_ptr:
// the view owns them, and the adapter owns the view.
void AdNetA::AttachBannerHandlers(Sdk::BannerView& view) {
    Sdk::BannerView* v = &view;
    view.OnAdLoaded = [this, v] { OnBannerLoaded(*v); };
    view.OnAdFailedToLoad = [this, v](const std::string& message) {
        if (!Ads::LimitBannerEvent) SendAdEvent(Analytics::AdAction::FailedShow, Analytics::AdType::Banner, v->UnitId());
        v->Hide();
        if (m_bannerTask) {
            // Moving the task out empties m_bannerTask before the report. If ReqNextAd leads
            // straight to another ShowBanner on this adapter, that call is not stopped by the
            // pending-request check.
            auto task = std::move(m_bannerTask);
            task->ReqNextAd();
        }
        eng::Log::Info("HandleFailedToReceiveAd event received with message: ", message);
    };
    view.OnAdOpening = [this, v] {
        SendAdEvent(Analytics::AdAction::Clicked, Analytics::AdType::Banner, v->UnitId());
        StatsWrapper::Ad_Banner_Click_Times(v->MediationAdapterClassName());
        // A click also settles a request that is still pending. After an ordinary load the task
        // has already been taken, and nothing is reported here.
        if (m_bannerTask) {
            auto task = std::move(m_bannerTask);
            task->OnAdCompletedSuccess(::Advertiser::NetA);
        }
    };
    view.OnAdClosed = [] {};
}

// Runs for the first load and for every refresh the SDK makes by itself.
void AdNetA::OnBannerLoaded(Sdk::BannerView& view) {
    float scale = Sdk::Current().DisplayScale();
    // The deduction of 15 is multiplied by the display scale: a view 150 pixels high gives 120 at
    // scale 2, and 135 when the scale reads as 0 and is counted as 1.
    Ads::BannerHeight = view.GetHeightInPixels() - 15 * ScaleOr1(scale);
    if (BannerStrip* strip = BannerStrip::Live()) {
        if (StatsWrapper::IsShowUIBanner()) strip->Show();
        strip->ResetSize();
        strip->UpdateSize();
    }
    // The handler has only a reference, so the owning pointer is looked up among the banners. From
    // now on ShowBanner takes its short path with this view.
    for (auto& b : banners)
        if (b.get() == &view) m_currentBannerView = b;
    // The load decides the task's result, not the visibility: the task succeeds below even when
    // CanShowBanner keeps the view from being shown here.
    if (Ads::CanShowBanner) view.Show();
    if (m_bannerTask) {
        auto task = std::move(m_bannerTask);
        task->OnAdCompletedSuccess(::Advertiser::NetA);
    }
    SendAdEvent(Analytics::AdAction::Loaded, Analytics::AdType::Banner, view.UnitId());
    SendAdEvent(Analytics::AdAction::Show, Analytics::AdType::Banner, view.UnitId());
    StatsWrapper::Ad_Banner_Loaded_Times(view.MediationAdapterClassName());
    StatsWrapper::Ad_Banner_Show_Times(view.MediationAdapterClassName());
}

void AdNetA::HideBanner() {
    for (auto& view : banners)
        if (view) view->Hide();
}

// Gives every unit a fresh ad and destroys the one that held its slot, whatever state that was in.
// Slots are filled in unit order, so a push_back lands at index i and the ad's position matches
// its unit.
void AdNetA::RequestInterstitial() {
    Sdk& sdk = Sdk::Current();
    for (size_t i = 0; i < interstitialIds.size(); ++i) {
        auto ad = sdk.CreateInterstitialAd(interstitialIds[i]);
        if (i < interstitials.size()) {
            if (interstitials[i]) interstitials[i]->Destroy();
            interstitials[i] = ad;
        } else {
            interstitials.push_back(ad);
        }
        // Handlers go on before the load starts, so that no event of this ad is missed.
        AttachInterstitialHandlers(*ad);
        ad->LoadAd();
        StatsWrapper::Ad_Inter_Req_Times();
    }
}

void AdNetA::AttachInterstitialHandlers(Sdk::InterstitialAd& ad) {
    Sdk::InterstitialAd* a = &ad;
    ad.OnAdClosed = [this, a] {
        // Success is reported when the ad closes, not when it opens, so the requester hears of it
        // after the ad has been seen. The task pointer stays set; a repeated report is dropped by
        // the task.
        if (m_interstitialTask) m_interstitialTask->OnAdCompletedSuccess(::Advertiser::NetA);
        Logger::Log("HandleAdClosed event received. sender: ", a->UnitId(), ", args: ");
        // Replaces the closed ad, which stays alive until this handler has returned.
        RequestInterstitial();
    };
    ad.OnAdOpening = [this, a] {
        SendAdEvent(Analytics::AdAction::Show, Analytics::AdType::Interstitial, a->UnitId());
        std::string adapter = a->MediationAdapterClassName();
        StatsWrapper::Ad_Inter_Show_Times(adapter);
        // The game flow's CurrentLevel is the profile's LevelPlaying.
        StatsWrapper::Ad_Inter_Show_Times(adapter, GGame::Game::User()->LevelPlaying.Value());
    };
    ad.OnAdLeavingApplication = [this, a] {
        SendAdEvent(Analytics::AdAction::Clicked, Analytics::AdType::Interstitial, a->UnitId());
        StatsWrapper::Ad_Inter_Click_Times(a->MediationAdapterClassName());
    };
    ad.OnAdLoaded = [a] { StatsWrapper::Ad_Inter_Loaded_Times(a->MediationAdapterClassName()); };
    ad.OnAdFailedToLoad = [a](const std::string& message) {
        Logger::Log("AdNetA interstitial ", a->UnitId(), " failed to load: ", message);
    };
}

bool AdNetA::ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) {
    m_interstitialTask = task;
    if (idIdx >= 0 && idIdx < static_cast<int>(interstitials.size())) {
        auto& ad = interstitials[static_cast<size_t>(idIdx)];
        if (ad && ad->IsLoaded()) {
            ad->Show();
            Logger::Log("ShowInterstitial-done:", NameOf(Advertiser()), "_", idIdx, " ", ad->UnitId());
            return true;
        }
    }
    RequestInterstitial();
    SendAdEvent(Analytics::AdAction::FailedShow, Analytics::AdType::Interstitial, GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

void AdNetA::RequestRewardAd(AdPlacement placement) {
    const std::vector<std::string>* units = nullptr;
    // A placement with no entry of its own borrows the units of the first entry in key order.
    // GetPlacementId does not borrow and gives an empty id for such a placement.
    if (auto it = rewardUnitIds.find(placement); it != rewardUnitIds.end()) units = &it->second;
    else if (!rewardUnitIds.empty()) units = &rewardUnitIds.begin()->second;
    if (!units) return;
    Sdk& sdk = Sdk::Current();
    auto& slots = rewards[placement];
    if (slots.size() < units->size()) slots.resize(units->size());
    // Only empty slots get a new ad. An ad whose load failed keeps its slot and is asked to load
    // again by the loop below, which leaves loaded ads alone.
    for (size_t i = 0; i < slots.size() && i < units->size(); ++i)
        if (!slots[i]) slots[i] = sdk.CreateRewardedAd((*units)[i]);
    for (size_t i = 0; i < slots.size(); ++i) {
        auto& ad = slots[i];
        if (!ad || ad->IsLoaded()) continue;
        // A retried ad has its handlers assigned again, which replaces the earlier ones rather
        // than adding to them.
        AttachRewardedHandlers(*ad, placement, i);
        ad->LoadAd();
        StatsWrapper::Ad_Reward_Req_Times();
    }
}

void AdNetA::AttachRewardedHandlers(Sdk::RewardedAd& ad, AdPlacement placement, size_t slot) {
    Sdk::RewardedAd* a = &ad;
    // The timer runs under the unit id from opening to closing; the time measured goes out with
    // the Show event that the close handler sends.
    ad.OnAdOpening = [a] {
        StatsWrapper::StartRewardTimer(a->UnitId());
        StatsWrapper::Ad_Reward_Show_Times(a->MediationAdapterClassName());
    };
    ad.OnUserEarnedReward = [this, a](const Sdk::Reward& reward) {
        if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, ::Advertiser::NetA);
        Logger::Log("User rewarded with: ", reward.amount, " ", reward.type);
        SendAdEvent(Analytics::AdAction::RewardReceived, Analytics::AdType::RewardedVideo, a->UnitId());
    };
    ad.OnAdClosed = [this, a, placement, slot] {
        std::string unit = a->UnitId();
        int64_t watched = StatsWrapper::StopRewardTimer(unit);
        SendAdEvent(Analytics::AdAction::Show, Analytics::AdType::RewardedVideo, unit, watched);
        Logger::Log("ads Close");
        // Emptying the slot lets go of this ad, which stays alive until this handler has returned.
        auto& slots = rewards[placement];
        if (slot < slots.size()) slots[slot].reset();
        // The slot is empty by now, so this creates and loads a replacement before the requester
        // is told of the close. Other slots are loaded only if they are not ready.
        RequestRewardAd(placement);
        // After a reward the task has its result already; this report is then dropped.
        if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, ::Advertiser::NetA);
    };
    ad.OnAdLoaded = [a] { StatsWrapper::Ad_Reward_Loaded_Times(a->MediationAdapterClassName()); };
    ad.OnAdFailedToLoad = [a](const std::string& message) {
        Logger::Log("AdNetA rewarded video ", a->UnitId(), " failed to load: ", message);
    };
    ad.OnAdFailedToShow = [a](const std::string& message) {
        Logger::Log("AdNetA rewarded video ", a->UnitId(), " failed to show: ", message);
    };
}

bool AdNetA::ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) {
    m_rewardedTask = task;
    auto it = rewards.find(task->Placement);
    if (it != rewards.end() && idIdx >= 0 && idIdx < static_cast<int>(it->second.size())) {
        auto& ad = it->second[static_cast<size_t>(idIdx)];
        if (ad && ad->IsLoaded()) {
            ad->Show();
            Logger::Log("ShowRewardedVideo-done:", NameOf(Advertiser()), "_", idIdx);
            return true;
        }
    }
    RequestRewardAd(task->Placement);
    SendAdEvent(Analytics::AdAction::FailedShow, Analytics::AdType::RewardedVideo, GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

// One loaded unit is enough, whatever its index, whereas ShowRewardedVideo looks only at the index
// it is given.
bool AdNetA::IsRewardedVideoReady(AdPlacement placement) {
    auto it = rewards.find(placement);
    if (it == rewards.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](auto& ad) { return ad && ad->IsLoaded(); });
}

void AdNetA::ResetInterstitialIds(int) {
    for (auto& ad : interstitials)
        if (ad) ad->Destroy();
    // Clearing the list lets it be rebuilt from the present interstitialIds; RequestInterstitial
    // alone would leave surplus slots behind if the ids had become fewer.
    interstitials.clear();
    RequestInterstitial();
}

void AdNetA::OnDestroy() {
    for (auto& ad : interstitials)
        if (ad) ad->Destroy();
    for (auto& view : banners)
        if (view) view->Destroy();
}
