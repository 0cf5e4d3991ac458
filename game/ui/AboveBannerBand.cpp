/*
 * Writes the band height as the root's bottom offset and its negative as the backdrop's, on
 * enabling and again in each LateUpdate, so a change in height is followed.
 */
#include "game/ui/AboveBannerBand.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/ui/ScreenBands.h"

void AboveBannerBand::Apply() {
    auto* rt = dynamic_cast<eng::RectTransform*>(transform());
    if (!rt) return;
    float band = ScreenBands::BannerBandHeight();
    eng::Vector2 min = rt->offsetMin();
    // The tolerance avoids setting an unchanged offset every frame.
    if (std::fabs(min.y - band) > 0.01f) rt->SetOffsetMin({min.x, band});
    if (eng::RectTransform* back = Backdrop.Get()) {
        eng::Vector2 backMin = back->offsetMin();
        if (std::fabs(backMin.y + band) > 0.01f) back->SetOffsetMin({backMin.x, -band});
    }
}
