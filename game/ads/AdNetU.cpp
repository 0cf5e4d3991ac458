/*
 * Serves banner, interstitial and rewarded requests through one shared SDK that knows ads by
 * placement name. A Show method stores the task it is given and asks the SDK whether the placement
 * is ready, then either shows it or passes the task on with ReqNextAd. The outcome arrives later
 * in OnFinish, which uses the placement name to find the stored task and ends it or moves it on.
 * InitSdkParams must run before Init, which uses the game id and the rewarded names it sets.
 */
#include "game/ads/AdNetU.h"

#include "engine/core/Engine.h"
#include "engine/services/AdIds.h"
#include "game/ads/AdTask.h"
#include "game/ads/Ads.h"
#include "game/ads/BannerStrip.h"
#include "game/ads/Logger.h"

using Analytics = eng::AnalyticsService;

// The SDK must not keep a listener that is gone; normally OnDestroy has removed it already.
AdNetU::~AdNetU() {
    if (m_listening && eng::Engine::Exists()) Sdk::Current().RemoveListener(this);
}

void AdNetU::InitSdkParams() {
    gameId = eng::AdIds::AppId(eng::AdNetwork::Video);
    // The map is ordered by enum value, so SkipReward (2) comes before Hint (3) and "skip" is the
    // entry that rewardIds.begin() yields as the fallback.
    rewardIds = {{AdPlacement::SkipReward, "skip"}, {AdPlacement::Hint, "point"}};
    Name = eng::AdIds::ShortName(eng::AdNetwork::Video);
}

eng::Routine AdNetU::Init() {
    Sdk& sdk = Sdk::Current();
    bool supported = sdk.IsSupported();
    Logger::Log("AdNetU supported: ", supported ? "true" : "false");
    // On an unsupported platform m_listening stays false, so neither OnDestroy nor the destructor
    // tries to remove a listener that was never added.
    if (!supported) {
        co_await eng::NextFrame();
        co_return;
    }
    Logger::Log("AdNetU game id: ", gameId);
    sdk.Initialize(gameId, Ads::DEBUG);
    sdk.AddListener(this);
    m_listening = true;
    sdk.Load(placementId_video);
    // The interstitial placement is loaded first; the rewarded ones follow after the pause, so
    // they are not all requested at once.
    co_await eng::WaitSeconds(PreloadPause());
    for (auto& [placement, id] : rewardIds) Sdk::Current().Load(id);
    Logger::Log("AdNetU initialized: ", Sdk::Current().IsInitialized() ? "true" : "false");
}

std::string AdNetU::GetPlacementId(AdPlacement placement, int) const {
    if (placement == AdPlacement::Interstitial) return placementId_video;
    if (placement == AdPlacement::Banner) return placementId_banner;
    auto it = rewardIds.find(placement);
    return it == rewardIds.end() ? std::string() : it->second;
}

// Falls back where the two-argument form returns an empty name: with the map from InitSdkParams, a
// placement it lacks gets "skip". The result is empty only while the map is empty.
std::string AdNetU::GetPlacementId(AdPlacement placement) const {
    auto it = rewardIds.find(placement);
    if (it != rewardIds.end()) return it->second;
    return rewardIds.empty() ? std::string() : rewardIds.begin()->second;
}

bool AdNetU::IsRewardPlacementId(const std::string& placementId) const {
    for (auto& [placement, id] : rewardIds)
        if (id == placementId) return true;
    return false;
}

bool AdNetU::ShowBanner(std::shared_ptr<AdTask> task, int idIdx) {
    // One banner request at a time holds the slot until OnFinish or the watch empties it.
    if (m_bannerTask) return true;
    m_bannerTask = task;
    Sdk& sdk = Sdk::Current();
    if (!sdk.IsReady(placementId_banner)) {
        if (Ads::DEBUG) SendAdEvent(Analytics::AdAction::FailedShow, Analytics::AdType::Banner, placementId_banner);
        // The slot is emptied before the task moves on; left filled, it would make the check at
        // the top turn away later banner requests.
        m_bannerTask.reset();
        task->ReqNextAd();
        return false;
    }
    sdk.SetBannerPosition(Sdk::BannerPosition::BottomCenter);
    sdk.ShowBanner(placementId_banner);
    SendAdEvent(Analytics::AdAction::Show, Analytics::AdType::Banner, placementId_banner);
    if (BannerStrip* strip = BannerStrip::Live()) strip->ResetSize(35);
    Logger::Log("ShowBanner-done:", NameOf(Advertiser()), "_", idIdx);
    // The watch gets a weak pointer, so it does not keep the adapter alive, and the number of this
    // show, so it can tell whether it is still the latest.
    if (Ads* host = Ads::Instance.Get()) host->StartRoutine(WatchBannerReport(weak_from_this(), ++m_bannerShows));
    return true;
}

eng::Routine AdNetU::WatchBannerReport(std::weak_ptr<AdBase> weak, int show) {
    co_await eng::WaitRealSeconds(kBannerReportTimeout);
    auto self = std::static_pointer_cast<AdNetU>(weak.lock());
    // Example: show 1 is reported after 2 seconds and show 2 starts at second 3. Watch 1 wakes at
    // second 5, finds the counter at 2 and leaves the second task to its own watch.
    if (!self || show != self->m_bannerShows || !self->m_bannerTask) co_return;
    Logger::LogWarning("AdNetU: the SDK did not report the banner placement; it counts as shown");
    // Moving the task out empties the slot, so a report that comes after the timeout finds no task
    // and the next banner request is accepted.
    auto task = std::move(self->m_bannerTask);
    task->OnAdCompletedSuccess(::Advertiser::NetU);
}

void AdNetU::HideBanner() { Sdk::Current().HideBanner(); }

bool AdNetU::ShowInterstitial(std::shared_ptr<AdTask> task, int idIdx) {
    // Stored before the show, so that an outcome reported from inside the SDK call would already
    // find its task.
    m_interstitialTask = task;
    Sdk& sdk = Sdk::Current();
    bool ready = sdk.IsReady(placementId_video);
    Logger::Log("AdNetU ", placementId_video, " ready: ", ready ? "true" : "false");
    if (!ready) {
        SendAdEvent(Analytics::AdAction::FailedShow, Analytics::AdType::Interstitial, placementId_video);
        // The walk in AdTask::Step ignores the returned bool; this call is what takes the request
        // to the next entry.
        task->ReqNextAd();
        return false;
    }
    sdk.Show(placementId_video);
    Logger::Log("videoId show ----------------------- ", placementId_video);
    Logger::Log("ShowInterstitial-done:", NameOf(Advertiser()), "_", idIdx);
    SendAdEvent(Analytics::AdAction::Show, Analytics::AdType::Interstitial, placementId_video);
    return true;
}

bool AdNetU::ShowRewardedVideo(std::shared_ptr<AdTask> task, int idIdx) {
    m_rewardedTask = task;
    Sdk& sdk = Sdk::Current();
    // The name shown may be the fallback, while the analytics events carry the strict lookup. For
    // a placement missing from rewardIds, "skip" is shown and an empty name is reported.
    const std::string shown = GetPlacementId(task->Placement);
    const std::string reported = GetPlacementId(task->Placement, idIdx);
    bool ready = sdk.IsReady(shown);
    Logger::Log("AdNetU ", shown, " ready: ", ready ? "true" : "false");
    if (!ready) {
        SendAdEvent(Analytics::AdAction::FailedShow, Analytics::AdType::RewardedVideo, reported);
        task->ReqNextAd();
        return false;
    }
    sdk.Show(shown);
    Logger::Log("AdNetU start showing rewarded video ", shown);
    Logger::Log("ShowRewardedVideo-done:", NameOf(Advertiser()), "_", idIdx);
    SendAdEvent(Analytics::AdAction::Show, Analytics::AdType::RewardedVideo, reported);
    return true;
}

bool AdNetU::IsRewardedVideoReady(AdPlacement placement) { return Sdk::Current().IsReady(GetPlacementId(placement)); }

void AdNetU::OnDestroy() {
    if (!m_listening) return;
    Sdk::Current().RemoveListener(this);
    // Cleared so that the destructor does not remove the listener a second time.
    m_listening = false;
}

// Nothing is kept from this event, because readiness is asked of the SDK at the moment of each
// request.
void AdNetU::OnReady(const std::string&) {}

void AdNetU::OnError(const std::string&) {}

void AdNetU::OnStart(const std::string&) {}

// Routes an outcome by placement name alone. In all three branches Failed sends the task to the
// next entry, and a skipped banner or interstitial still counts as served.
void AdNetU::OnFinish(const std::string& placementId, Sdk::ShowResult result) {
    if (placementId == placementId_banner) {
        if (!m_bannerTask) return;
        auto task = std::move(m_bannerTask);
        if (result == Sdk::ShowResult::Failed) task->ReqNextAd();
        else task->OnAdCompletedSuccess(::Advertiser::NetU);
        return;
    }
    if (IsRewardPlacementId(placementId)) {
        switch (result) {
        case Sdk::ShowResult::Failed:
            Logger::LogError("Video failed to show");
            if (m_rewardedTask) m_rewardedTask->ReqNextAd();
            break;
        case Sdk::ShowResult::Skipped:
            Logger::LogWarning("Video was skipped - Do NOT reward the player");
            // A skipped video ends the request as served but without a reward: the callback gets
            // (true, false, NetU) and no other network is tried.
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(false, ::Advertiser::NetU);
            break;
        case Sdk::ShowResult::Finished:
            Logger::Log("Video completed - Offer a reward to the player");
            if (m_rewardedTask) m_rewardedTask->OnAdCompletedSuccess(true, ::Advertiser::NetU);
            SendAdEvent(Analytics::AdAction::RewardReceived, Analytics::AdType::RewardedVideo, placementId);
            break;
        }
        // Whatever the result, the placement is loaded again to be ready for a later request.
        Sdk::Current().Load(placementId);
        return;
    }
    if (placementId == placementId_video) {
        if (m_interstitialTask) {
            if (result == Sdk::ShowResult::Failed) m_interstitialTask->ReqNextAd();
            else m_interstitialTask->OnAdCompletedSuccess(::Advertiser::NetU);
        }
        Sdk::Current().Load(placementId_video);
    }
}
