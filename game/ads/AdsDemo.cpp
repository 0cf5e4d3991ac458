/*
 * Asks the orchestrator for one ad per button press and reports the outcome as a line of text.
 * Each handler reports the request first, then passes a callback that ends in Heard, which counts
 * it and words the result. With no live Ads object only a message appears and nothing is counted.
 */
#include "game/ads/AdsDemo.h"

#include "engine/core/Log.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/Ads.h"

void AdsDemo::OnClickInterstitial() {
    Ads* ads = Ads::Instance.Get();
    if (!ads) {
        Report("no Ads object in the scene");
        return;
    }
    Report("asking for an interstitial");
    // The callback comes a frame or more later, when this object may be gone, so it goes through a
    // checked Ref.
    ads->ShowInterstitial([self = eng::Ref<AdsDemo>(this)](bool succ, bool rewarded, ::Advertiser ad) {
        if (AdsDemo* demo = self.Get()) demo->Heard("interstitial", succ, rewarded, ad);
    });
}

void AdsDemo::OnClickRewardedVideo() {
    Ads* ads = Ads::Instance.Get();
    if (!ads) {
        Report("no Ads object in the scene");
        return;
    }
    Report("asking for a rewarded video");
    ads->ShowRewardedVideo(
        [self = eng::Ref<AdsDemo>(this)](bool succ, bool rewarded, ::Advertiser ad) {
            if (AdsDemo* demo = self.Get()) demo->Heard("rewarded video", succ, rewarded, ad);
        },
        AdPlacement::Hint);
}

void AdsDemo::Heard(const std::string& kind, bool isReqSucc, bool isRewarded, ::Advertiser ad) {
    ++m_callbacks;
    // Success without a reward is the normal end of an interstitial, but means a video was closed
    // early.
    std::string outcome = !isReqSucc ? "none shown" : isRewarded ? "rewarded" : kind == "interstitial" ? "shown" : "closed early, no reward";
    Report(kind + " callback (" + (isReqSucc ? "true" : "false") + ", " + (isRewarded ? "true" : "false") + ", " +
           std::string(NameOf(ad)) + "): " + outcome);
}

void AdsDemo::Report(const std::string& line) {
    eng::Log::Info("Ad demo: ", line);
    if (Result) Result->SetText(line);
}
