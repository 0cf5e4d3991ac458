// The ad orders: a remote configuration text (country codes and "default" to order
// strings) chosen from, and an order string read into networks and ad units.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsRemoteConfig.h"

namespace {

void CheckOrder(const std::string& order) {
    for (const Ads::OrderEntry& entry : Ads::ParseOrder(order))
        if (entry.unit < 0) fuzz::Fail("a unit index below 0 from '" + order + "'");
}

} // namespace

BT_FUZZ_TARGET(adorder) {
    fuzz::EnsureGameWorld();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckOrder(text);
    CheckOrder(AdsRemoteConfig::ChooseOrder(text, AdPlacement::Interstitial));
    return 0;
}
