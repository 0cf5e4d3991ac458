#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/BannerStrip.h"
#include "game/support/PersistentSingleton.h"

// The band behind the native banner: a screen-wide panel at the bottom of the screen, as high
// as the banner the adapters report plus the margins, so the banner sits on a clean strip.
// The adapters reach it through BannerStrip::Live() when a banner loads; nothing hides it.
//
// It lives on an object of the first scene, with BannerCanvas (the canvas holding the strip)
// surviving scene changes; a second copy destroys its own canvas.
class UIBanner : public PersistentSingleton<UIBanner>, public BannerStrip {
public:
    eng::Ref<eng::GameObject> BannerCanvas;
    // The strip; its anchors sit at the bottom of the screen.
    eng::Ref<eng::RectTransform> Banner;

    void AwakeInstance() override;
    void OnDestroyInstance() override;
    // The canvas holding the strip survives scene changes, not the component's own object.
    eng::GameObject* KeptObject() override { return BannerCanvas.Get(); }

    void Show() override;
    void Hide();
    void ResetSize(int pd) override;
    void ResetSize() override;
    void UpdateSize() override;

    // The first network's display scale, 1 when it cannot be had.
    static float GetDeviceScale();
    // The strip's height in reference pixels once the first network's full-width banner is
    // up: the band the screens keep free at the bottom from the start, banner or not.
    static float ReservedHeight();

    static void Describe(eng::TypeBuilder<UIBanner>& t) {
        t.Base<eng::Behaviour>()
            .Field("BannerCanvas", &UIBanner::BannerCanvas)
            .Field("Banner", &UIBanner::Banner)
            .Method("Show", &UIBanner::Show)
            .Method("Hide", &UIBanner::Hide);
    }

private:
    eng::Routine Resize();
};
