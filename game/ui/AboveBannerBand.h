#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps a screen's rectangle above the band kept for the banner: the bottom edge of the
// element's rectangle is raised by the band's height (ScreenBands::BannerBandHeight), so
// everything anchored to the screen's bottom sits clear of the banner whether or not one
// shows. Put it on the root of a screen or popup whose rectangle stretches over the screen;
// its Backdrop (a dimming or background picture stretched over the root) is let down over the
// band again, so the popup still covers the whole screen behind the banner.
class AboveBannerBand : public eng::Behaviour {
public:
    eng::Ref<eng::RectTransform> Backdrop;

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    static void Describe(eng::TypeBuilder<AboveBannerBand>& t) {
        t.Base<eng::Behaviour>().Field("Backdrop", &AboveBannerBand::Backdrop);
    }

private:
    void Apply();
};
