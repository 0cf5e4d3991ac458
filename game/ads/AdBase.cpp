#include "game/ads/AdBase.h"

#include "game/ads/AdTask.h"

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
