/*
 * Keeps one shared reference to the current banner strip; passing SetLive null or another
 * behaviour type clears it.
 */
#include "game/ads/BannerStrip.h"

eng::Ref<eng::Behaviour>& BannerStrip::Slot() {
    static eng::Ref<eng::Behaviour> slot;
    return slot;
}

BannerStrip* BannerStrip::Live() { return dynamic_cast<BannerStrip*>(Slot().Get()); }

void BannerStrip::SetLive(eng::Behaviour* strip) { Slot() = dynamic_cast<BannerStrip*>(strip) ? strip : nullptr; }
