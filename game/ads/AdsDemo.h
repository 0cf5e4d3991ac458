#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/ads/Advertiser.h"

// The ad demo scene's buttons: each asks the orchestrator for one ad and shows what its
// callback said in Result and in the engine log ("Ad demo: " and the outcome), so a person can
// try the ad overlay and a script can expect the outcome.
class AdsDemo : public eng::Behaviour {
public:
    eng::Ref<eng::Text> Result;

    void OnClickInterstitial();
    void OnClickRewardedVideo();

    // Callbacks heard since the scene started, over both kinds.
    int CallbackCount() const { return m_callbacks; }

    static void Describe(eng::TypeBuilder<AdsDemo>& t) {
        t.Base<eng::Behaviour>()
            .Field("Result", &AdsDemo::Result)
            .Method("OnClickInterstitial", &AdsDemo::OnClickInterstitial)
            .Method("OnClickRewardedVideo", &AdsDemo::OnClickRewardedVideo);
    }

private:
    void Report(const std::string& line);
    void Heard(const std::string& kind, bool isReqSucc, bool isRewarded, ::Advertiser ad);

    int m_callbacks = 0;
};
