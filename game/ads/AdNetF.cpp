/*
 * Turns show requests from ad tasks into calls on the audience network's SDK, and the SDK's events
 * back into task results and analytics. InitSdkParams fills the ids that Init needs to create and
 * preload interstitials and rewarded videos. Those objects then stay for the run and are loaded
 * again after each close. Banners are different: a new request disposes of the existing views,
 * creates one for the chosen id and holds the task until that view loads or fails. The handlers
 * find the task to answer through the pointers of the base class.
 */
#include "game/ads/AdNetF.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/services/AdIds.h"
#include "game/ads/AdTask.h"
#include "game/ads/Ads.h"
#include "game/ads/BannerStrip.h"
#include "game/ads/Logger.h"

using eng::AdIds;
using eng::AdKind;
using eng::AdNetwork;

namespace {

// Ads are registered with the orchestrator's object: once it is gone they raise nothing more.
eng::GameObject* Owner() {
    Ads* ads = Ads::Instance.Get();
    return ads ? ads->gameObject() : nullptr;
}

} // namespace

void AdNetF::InitSdkParams() {
    id_banners = AdIds::Units(AdNetwork::Audience, AdKind::Banner);
    id_interstitials = AdIds::Units(AdNetwork::Audience, AdKind::Interstitial);
    rewardIds.clear();
    for (AdPlacement placement : {AdPlacement::SkipReward, AdPlacement::Hint}) {
        auto ids = AdIds::Units(AdNetwork::Audience, AdKind::Rewarded, NameOf(placement));
        // A placement without ids gets no entry, so Init creates no videos for it and a show
        // request for it goes straight to the failure path.
        if (!ids.empty()) rewardIds[placement] = std::move(ids);
    }
    Name = AdIds::ShortName(AdNetwork::Audience);
}

eng::Routine AdNetF::Init() {
    // This only creates the ads and their handlers; LoadInterstitial then walks the finished list,
    // so the order of the two calls matters.
    InitInterstitial();
    LoadInterstitial();
    co_await eng::WaitSeconds(PreloadPause());
    for (AdPlacement placement : Ads::rewardedVideoPlacements) {
        auto ids = rewardIds.find(placement);
        if (ids == rewardIds.end() || ids->second.empty()) continue;
        // The videos already start loading inside this call. Their handlers use the ad itself and
        // the kept task, not this map, so they do not depend on the list being stored yet.
        rewards[placement] = InitRewardedVideoOne(placement, ids->second);
        co_await eng::WaitSeconds(PreloadPause());
    }
    co_await eng::NextFrame();
}

std::string AdNetF::GetPlacementId(AdPlacement placement, int idx) const {
    return PlacementId(placement, idx, id_interstitials, id_banners, rewardIds);
}

bool AdNetF::ShowBanner(std::shared_ptr<AdTask> task, int idIdx) {
    if (m_bannerTask) return true;
    if (id_banners.empty()) {
        Logger::LogWarning("AdNetF has no banner placement");
        task->ReqNextAd();
        return false;
    }
    m_bannerTask = task;
    // Here hiding means disposing: no earlier view is left, and each request pays for a new load.
    HideBanner();
    int index = std::clamp(idIdx, 0, static_cast<int>(id_banners.size()) - 1);
    // The list grows just far enough for the index: with no slots yet and index 2 it gets three,
    // and slots 0 and 1 stay empty. Code that walks the banners must therefore expect null
    // entries.
    if (static_cast<int>(banners.size()) < index + 1) banners.resize(static_cast<size_t>(index) + 1);
    const std::string id = id_banners[static_cast<size_t>(index)];
    auto view = Sdk::Current().CreateAdView(id, Sdk::AdSize::Banner50);
    view->Register(Owner());
    // The handlers capture a plain pointer, because the view owns them and a shared one would keep
    // the view alive for ever.
    Sdk::AdView* v = view.get();
    view->OnLoaded = [this, v, index] {
        Logger::Log("Ad view loaded: ", v->PlacementId());
        if (BannerStrip* strip = BannerStrip::Live()) strip->ResetSize(35);
        if (Ads::CanShowBanner) v->Show(Sdk::AdPosition::Bottom);
        if (m_bannerTask) {
            // Moving the task out leaves m_bannerTask empty, which marks the request as finished;
            // while it is set, ShowBanner returns at once.
            auto pending = std::move(m_bannerTask);
            pending->OnAdCompletedSuccess(::Advertiser::NetF);
        }
        SendAdEvent(Analytics::AdAction::Loaded, Analytics::AdType::Banner, v->PlacementId());
        SendAdEvent(Analytics::AdAction::Show, Analytics::AdType::Banner, v->PlacementId());
        Logger::Log("ShowBanner-done:", NameOf(Advertiser()), "_", index);
    };
    view->OnFailed = [this, v](const std::string& error) {
        Logger::Log("Ad view failed to load with error: ", error);
        if (m_bannerTask) {
            auto pending = std::move(m_bannerTask);
            pending->ReqNextAd();
        }
        // LimitBannerEvent silences only this failure event; the Loaded, Show and Clicked events
        // are sent regardless.
        if (!Ads::LimitBannerEvent) SendAdEvent(Analytics::AdAction::FailedShow, Analytics::AdType::Banner, v->PlacementId());
    };
    view->OnImpression = [] { Logger::Log("Ad view logged impression."); };
    view->OnClicked = [this, v] {
        Logger::Log("Ad view clicked.");
        SendAdEvent(Analytics::AdAction::Clicked, Analytics::AdType::Banner, v->PlacementId());
    };
    // The list becomes the view's lasting owner here, as the local pointer ends with this method.
    banners[static_cast<size_t>(index)] = view;
    view->LoadAd();
    return true;
}

// Disposes of the views and empties their slots but keeps the length of the list.
void AdNetF::HideBanner() {
    for (auto& view : banners) {
        if (view) view->Dispose();
        view.reset();
    }
}

// Clearing first and adding one ad per id keeps ad i paired with id i. ShowInterstitial relies on
// this, since it takes the ad and the id it reports by the same index.
void AdNetF::InitInterstitial() {
    interstitialAds.clear();
    Sdk& sdk = Sdk::Current();
    for (const std::string& id : id_interstitials) {
        auto ad = sdk.CreateInterstitialAd(id);
        ad->Register(Owner());
        Sdk::InterstitialAd* a = ad.get();
        ad->OnLoaded = [this, a] {
            Logger::Log("Interstitial ad loaded.");
            SendAdEvent(Analytics::AdAction::Loaded, Analytics::AdType::Interstitial, a->PlacementId());
        };
        ad->OnFailed = [](const std::string& error) { Logger::Log("Interstitial ad failed to load with error: ", error); };
        ad->OnImpression = [] { Logger::Log("Interstitial ad logged impression."); };
        ad->OnClicked = [this, a] {
            Logger::Log("Interstitial ad clicked.");
            SendAdEvent(Analytics::AdAction::Clicked, Analytics::AdType::Interstitial, a->PlacementId());
        };
        ad->OnClosed = [this] {
            Logger::Log("Interstitial ad closed.");
            if (m_interstitialTask) m_interstitialTask->OnAdCompletedSuccess(::Advertiser::NetF);
            // The closed ad is loaded again in place, so its slot and handlers stay as they are.
            LoadInterstitial();
        };
        interstitialAds.push_back(std::move(ad));
    }
}

void AdNetF::LoadInterstitial() {
    for (auto& ad : interstitialAds) {
        // A valid ad is ready to show and is left alone, so each Request event stands for a load
        // that really starts.
        if (!ad || ad->IsValid()) continue;
        SendAdEvent(Analytics::AdAction::Request, Analytics::AdType::Interstitial, ad->PlacementId());
        ad->LoadAd();
    }
}

// The placement is not needed here: the handlers answer whichever task was last stored in
// m_rewardedTask.
std::vector<std::shared_ptr<AdNetF::Sdk::RewardedVideoAd>> AdNetF::InitRewardedVideoOne(AdPlacement,
                                                                                       const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<Sdk::RewardedVideoAd>> out;
    Sdk& sdk = Sdk::Current();
    for (const std::string& id : ids) {
        auto ad = sdk.CreateRewardedVideoAd(id);
        ad->Register(Owner());
        Sdk::RewardedVideoAd* a = ad.get();
        ad->OnLoaded = [this, a] {
            Logger::Log("RewardedVideo ad loaded.");
            SendAdEvent(Analytics::AdAction::Loaded, Analytics::AdType::RewardedVideo, a->PlacementId());
        };
        ad->OnFailed = [](const std::string& error) { Logger::Log("RewardedVideo ad failed to load with error: ", error); };
        ad->OnImpression = [] { Logger::Log("RewardedVideo ad logged impression."); };
        ad->OnClicked = [this, a] {
            Logger::Log("RewardedVideo ad clicked.");
            SendAdEvent(Analytics::AdAction::Clicked, Analytics::AdType::RewardedVideo, a->PlacementId());
        };
        // Completion and reward confirmation both report a reward. The first one settles the task,
        // and later reports, including the one on closing, are dropped. Only the confirmation
        // sends RewardReceived, so the two do not count one reward twice.
        ad->OnCompleted = [this] {
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, ::Advertiser::NetF);
            Logger::Log("RewardedVideo ad complete.");
        };
        ad->OnRewardConfirmed = [this, a] {
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, ::Advertiser::NetF);
            SendAdEvent(Analytics::AdAction::RewardReceived, Analytics::AdType::RewardedVideo, a->PlacementId());
            Logger::Log("RewardedVideo ad Succeed.");
        };
        ad->OnClosed = [this, a] {
            // If nothing was reported before the close, the task ends here as shown but not
            // rewarded.
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, ::Advertiser::NetF);
            Logger::Log("RewardedVideo ad closed.");
            a->LoadAd();
            SendAdEvent(Analytics::AdAction::Request, Analytics::AdType::RewardedVideo, a->PlacementId());
        };
        ad->LoadAd();
        SendAdEvent(Analytics::AdAction::Request, Analytics::AdType::RewardedVideo, id);
        // The move hands over the pointer, not the ad, so the plain pointer in the handlers still
        // leads to the same object.
        out.push_back(std::move(ad));
    }
    return out;
}

bool AdNetF::ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) {
    m_interstitialTask = task;
    // An index out of range gives an empty id, and the failure event below is then sent with it.
    const std::string id = GetPlacementId(task->Placement, idIdx);
    if (idIdx >= 0 && idIdx < static_cast<int>(interstitialAds.size())) {
        auto& ad = interstitialAds[static_cast<size_t>(idIdx)];
        if (ad && ad->IsValid()) {
            ad->Show();
            SendAdEvent(Analytics::AdAction::Show, Analytics::AdType::Interstitial, id);
            Logger::Log("ShowInterstitial-done:", NameOf(Advertiser()), "_", idIdx);
            return true;
        }
    }
    LoadInterstitial();
    SendAdEvent(Analytics::AdAction::FailedShow, Analytics::AdType::Interstitial, id);
    task->ReqNextAd();
    return false;
}

bool AdNetF::ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) {
    m_rewardedTask = task;
    const std::string id = GetPlacementId(task->Placement, idIdx);
    auto it = rewards.find(task->Placement);
    if (it != rewards.end() && idIdx >= 0 && idIdx < static_cast<int>(it->second.size())) {
        auto& ad = it->second[static_cast<size_t>(idIdx)];
        if (ad && ad->IsValid()) {
            ad->Show();
            SendAdEvent(Analytics::AdAction::Show, Analytics::AdType::RewardedVideo, id);
            Logger::Log("ShowRewardedVideo-done:", NameOf(Advertiser()), "_", idIdx);
            return true;
        }
        // The failure handler of a video only logs, so this is where a failed load is tried again.
        // Only the requested slot is reloaded, for a later request; the present task is passed on
        // without waiting.
        if (ad) {
            ad->LoadAd();
            SendAdEvent(Analytics::AdAction::Request, Analytics::AdType::RewardedVideo, id);
        }
    }
    SendAdEvent(Analytics::AdAction::FailedShow, Analytics::AdType::RewardedVideo, id);
    task->ReqNextAd();
    return false;
}

bool AdNetF::IsRewardedVideoReady(AdPlacement placement) {
    auto it = rewards.find(placement);
    if (it == rewards.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](auto& ad) { return ad && ad->IsValid(); });
}

// HideBanner empties its slots as well, while interstitials and videos are disposed of but stay in
// their lists until the adapter itself goes.
void AdNetF::OnDestroy() {
    HideBanner();
    for (auto& ad : interstitialAds)
        if (ad) ad->Dispose();
    for (auto& [placement, ads] : rewards)
        for (auto& ad : ads)
            if (ad) ad->Dispose();
    Logger::Log("AdNetF destroyed");
}
