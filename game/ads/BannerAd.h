#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/ads/Advertiser.h"
#include "game/support/PersistentSingleton.h"

// Keeps a banner on screen for the whole run: asks for one 3 s after start-up and again one
// second after every walk that found none. It is the only caller of Ads::ShowBanner. Once a
// banner shows, the first and audience networks refresh it themselves; the video network's
// banner is swapped for a new one every 40 s from here.
//
// Lives on an object of the first scene and survives scene changes; a second copy destroys
// itself. With the analytics setting "show_ad" off at start the run never asks for a banner.
class BannerAd : public PersistentSingleton<BannerAd> {
public:
    void Start() override;

    // Scheduled by name; see the class comment for when.
    void Require();
    void Callback(bool succ, bool reward, ::Advertiser ad);
    void RefreshNetUBanner();

    // True from a request until its callback.
    bool IsRequiring() const { return m_isRequiring; }

    static void Describe(eng::TypeBuilder<BannerAd>& t) {
        t.Base<eng::Behaviour>()
            .Method("Require", &BannerAd::Require)
            .Method("RefreshNetUBanner", &BannerAd::RefreshNetUBanner);
    }

private:
    bool m_isRequiring = false;
    bool m_warnedNoAds = false;
};
