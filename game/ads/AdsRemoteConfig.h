#pragma once
#include <map>
#include <string>

#include "engine/services/RemoteConfigService.h"
#include "game/ads/AdPlacement.h"

// The order strings of the orchestrator, chosen by the player's country. Each configuration is
// a JSON object from lower-case two-letter country codes and "default" to order strings; it comes
// from the remote-configuration service once that is available (its fetched value, or before a
// fetch was activated the default registered here) and otherwise from the texts built into the
// game, which carry the marker member "local". The orchestrator starts it once and asks for a
// string at every rebuild of an order. Main thread only; the service's completions arrive there.
class AdsRemoteConfig {
public:
    static const std::string local;
    static const std::string ad_banner;
    static const std::string ad_inter;
    static const std::string ad_config;
    static const std::map<AdPlacement, std::string> ad_config_keys;
    // True once the service is set up with its defaults; the built-in texts are used until then,
    // and for the whole run when the service is unavailable.
    static bool isRemoteInitialized;
    static eng::RemoteConfigService::Availability dependencyStatus;
    // The order string of a configuration that cannot be read or has neither the country nor "default".
    static const std::string default_config;
    static const std::string local_banner_order_str;
    static const std::string local_interstitial_order_str;
    static const std::string local_rewarded_video_order_str;

    // Asks the service whether it can run and, if it can, registers the built-in texts as its
    // defaults and starts the run's one fetch. A new start forgets the last one's outcome: each
    // engine brings its own service.
    static void Init();
    static std::string GetBannerOrder();
    static std::string GetInterstitialOrder();
    static std::string GetRewardedVideoOrder(AdPlacement placement);
    // The placement's remote key, or "ad_config" for a placement without one.
    static std::string GetRemoteConfigKey(AdPlacement placement);
    // A fresh fetch (cache age zero); activated on success, reported to the ad log either way.
    static void FetchDataAsync();
    // The device's country, lower-cased; "unknown" when the platform gives none, which matches
    // no country member, so "default" applies. Looked up afresh at each call.
    static std::string GetISOCode();

    // The order string for the player's country out of a configuration text (any text: one
    // that is no such object yields default_config).
    static std::string ChooseOrder(const std::string& configText, AdPlacement placement);

private:
    static void ConfigGetEvent(bool remote, AdPlacement placement);
    static void OnAvailability(eng::RemoteConfigService::Availability status);
};
