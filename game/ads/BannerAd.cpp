#include "game/ads/BannerAd.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/Ads.h"
#include "game/ads/Logger.h"
#include "game/analytics/StatsWrapper.h"

namespace {
constexpr float FirstRequestDelay = 3;
constexpr float RetryDelay = 1;
constexpr float NetURefreshDelay = 40;
constexpr float NetURequireDelay = 0.5f;
} // namespace

void BannerAd::Start() {
    if (IsCopy()) return;
    // Read once: a setting that turns on later does not start banners in this run.
    if (StatsWrapper::ShowAd()) Invoke("Require", FirstRequestDelay);
}

void BannerAd::Require() {
    Ads* ads = Ads::Instance.Get();
    if (!ads) {
        // The orchestrator belongs in the same first scene; without it the driver keeps trying,
        // so a late orchestrator still gets asked.
        if (!m_warnedNoAds) eng::Log::Warning("BannerAd: no Ads object in the scene; the banner waits for one");
        m_warnedNoAds = true;
        Callback(false, false, ::Advertiser::NetA);
        return;
    }
    m_isRequiring = true;
    Logger::Log("BannerAd Require");
    ads->ShowBanner([self = eng::Ref<BannerAd>(this)](bool succ, bool reward, ::Advertiser ad) {
        if (BannerAd* banner = self.Get()) banner->Callback(succ, reward, ad);
    });
}

void BannerAd::Callback(bool succ, bool /*reward*/, ::Advertiser ad) {
    m_isRequiring = false;
    if (!succ) {
        CancelInvoke("Require");
        Invoke("Require", RetryDelay);
        return;
    }
    if (ad == ::Advertiser::NetU) Invoke("RefreshNetUBanner", NetURefreshDelay);
}

void BannerAd::RefreshNetUBanner() {
    if (Ads* ads = Ads::Instance.Get()) ads->HideBanner();
    Invoke("Require", NetURequireDelay);
}
