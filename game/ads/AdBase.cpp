/*
 * Supplies what the network adapters share: the unit id lookup, analytics events under the
 * adapter's name, and defaults for a network that serves nothing. The default show methods keep no
 * task and pass it on at once, so an adapter that overrides none of them still lets the request
 * move along.
 */
#include "game/ads/AdBase.h"

#include "engine/core/Random.h"
#include "game/ads/AdTask.h"

float AdBase::PreloadPause() { return eng::Random::Range(1.0f, 2.5f); }

std::string AdBase::PlacementId(AdPlacement placement, int idx, const UnitIds& interstitials, const UnitIds& banners,
                                const std::map<AdPlacement, UnitIds>& rewarded) {
    const UnitIds* ids = nullptr;
    if (placement == AdPlacement::Interstitial) ids = &interstitials;
    else if (placement == AdPlacement::Banner) ids = &banners;
    else if (auto it = rewarded.find(placement); it != rewarded.end()) ids = &it->second;
    // A negative idx is refused before the cast to size_t below, which would turn it into a huge
    // index. With two ids, 0 and 1 are found and 2 gives an empty string.
    if (!ids || idx < 0 || idx >= static_cast<int>(ids->size())) return {};
    return (*ids)[static_cast<size_t>(idx)];
}

void AdBase::SendAdEvent(Analytics::AdAction action, Analytics::AdType type, const std::string& placement,
                         std::optional<int64_t> durationMs) const {
    Analytics::Current().NewAdEvent(action, type, Name, placement, durationMs);
}

void AdBase::BeforeResetInterstitialIds(int) {}

void AdBase::ResetInterstitialIds(int) {}

bool AdBase::ShowBanner(std::shared_ptr<AdTask> task, int) {
    task->ReqNextAd();
    return false;
}

void AdBase::HideBanner() {}

bool AdBase::ShowInterstitial(std::shared_ptr<AdTask> task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::ShowRewardedVideo(std::shared_ptr<AdTask> task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::IsRewardedVideoReady(AdPlacement) { return false; }

void AdBase::OnDestroy() {}

void AdBase::ReleaseTasks() {
    m_bannerTask.reset();
    m_interstitialTask.reset();
    m_rewardedTask.reset();
}
