/*
 * Fills the type registry and the enumeration tables for the ad layer. The names of enumeration
 * values come from the same NameOf functions the logs use, so both spellings agree.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/reflect/EnumTable.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdType.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsDemo.h"
#include "game/ads/BannerAd.h"
#include "game/ads/NoAdBubble.h"
#include "game/ads/UIBanner.h"
#include "game/ads/VideoButton.h"
#include "game/ads/Advertiser.h"

namespace {

// The braced list fixes E, and overload resolution picks the NameOf for it. Only listed values get
// an entry, so a new enumerator must also be added to its list in RegisterAdsTypes.
template <typename E> void NameValues(std::initializer_list<E> values) {
    std::vector<std::pair<std::string, E>> entries;
    for (E v : values) entries.emplace_back(std::string(NameOf(v)), v);
    eng::EnumTable<E>::Set(std::move(entries));
}

} // namespace

void RegisterAdsTypes() {
    eng::RegisterCoreTypes();
    NameValues({AdType::Banner, AdType::Interstitial, AdType::RewardedVideo});
    NameValues({Advertiser::NetA, Advertiser::NetU, Advertiser::NetF});
    NameValues({AdPlacement::Banner, AdPlacement::Interstitial, AdPlacement::SkipReward, AdPlacement::Hint});
    eng::TypeRegistry::Register<Ads>("Ads");
    eng::TypeRegistry::Register<BannerAd>("BannerAd");
    eng::TypeRegistry::Register<UIBanner>("UIBanner");
    eng::TypeRegistry::Register<NoAdBubble>("NoAdBubble");
    eng::TypeRegistry::Register<VideoButton>("VideoButton");
    eng::TypeRegistry::Register<AdsDemo>("AdsDemo");
}
