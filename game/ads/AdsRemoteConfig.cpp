/*
 * Picks the ad order string for the player's country from a JSON text. Init leads through the
 * availability answer to registering defaults and then one fetch; the getters may run at any point
 * of that and choose their source by isRemoteInitialized, the state both halves share. The text
 * then passes through ChooseOrder, which falls back from the country to "default" to
 * default_config, so an unreadable configuration still yields an order. An activated fetch changes
 * what later getter calls return, not strings already handed out.
 */
#include "game/ads/AdsRemoteConfig.h"

#include <cctype>
#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsService.h"
#include "engine/services/PhoneBridge.h"
#include "game/ads/Ads.h"
#include "game/ads/Logger.h"
#include "game/analytics/StatsWrapper.h"

using RemoteConfig = eng::RemoteConfigService;

const std::string AdsRemoteConfig::local = "local";
const std::string AdsRemoteConfig::ad_banner = "ad_banner";
const std::string AdsRemoteConfig::ad_inter = "ad_inter";
const std::string AdsRemoteConfig::ad_config = "ad_config";
const std::map<AdPlacement, std::string> AdsRemoteConfig::ad_config_keys = {
    {AdPlacement::Banner, "ad_banner"},
    {AdPlacement::Interstitial, "ad_inter"},
    {AdPlacement::SkipReward, "ad_skip"},
    {AdPlacement::Hint, "ad_point"},
};
bool AdsRemoteConfig::isRemoteInitialized = false;
RemoteConfig::Availability AdsRemoteConfig::dependencyStatus = RemoteConfig::Availability::UnavailableOther;
const std::string AdsRemoteConfig::default_config = "a1,a2,f1,f2,u";

const std::string AdsRemoteConfig::local_banner_order_str = R"({
  "default": "a1,a2,f1,f2,u",
  "tr":      "a1,a2,f1,f2,u",
  "br":      "a1,a2,f1,f2,u",
  "us":      "a2,a1,f1,f2,u",
  "local":   ""
})";

const std::string AdsRemoteConfig::local_interstitial_order_str = R"({
  "default": "a2,a1,f1,f2,u",
  "tr":      "f2,f1,u,a1,a2",
  "br":      "a2,a1,u,f2,f1",
  "cn":      "u,f2,a1,a2,f1",
  "local":   ""
})";

const std::string AdsRemoteConfig::local_rewarded_video_order_str = R"({
  "default": "f2,u,f1,a1,a2",
  "tr":      "f2,u,f1,a1,a2,a3,f3",
  "br":      "f2,u,f1,a1,a2,a3,f3",
  "cn":      "u,f2,a1,a2,f1",
  "local":   ""
})";

namespace {

std::string LocalTime(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Empty text counts as blank too: the search finds nothing and returns npos.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos; }

} // namespace

void AdsRemoteConfig::Init() {
    // Cleared before asking, so the getters use the built-in texts until the answer arrives, even
    // if an earlier start had set the flag.
    isRemoteInitialized = false;
    dependencyStatus = RemoteConfig::Availability::UnavailableOther;
    RemoteConfig::Current().CheckAvailability([](RemoteConfig::Availability status) { OnAvailability(status); });
}

void AdsRemoteConfig::OnAvailability(RemoteConfig::Availability status) {
    dependencyStatus = status;
    if (status != RemoteConfig::Availability::Available) {
        Logger::LogError("Could not resolve all remote config dependencies: ", eng::KeyOf(status));
        return;
    }
    std::map<std::string, std::string> defaults = {
        {ad_banner, local_banner_order_str},
        {ad_inter, local_interstitial_order_str},
        {ad_config, local_rewarded_video_order_str},
    };
    // The banner and interstitial keys are already present and keep their own texts; "ad_skip" and
    // "ad_point" are added with the rewarded-video text, so each key the getters ask for has a
    // default.
    for (auto& [placement, key] : ad_config_keys)
        if (!defaults.count(key)) defaults[key] = local_rewarded_video_order_str;
    RemoteConfig& service = RemoteConfig::Current();
    service.SetDefaults(defaults);
    Logger::Log("RemoteConfig configured and ready!");
    // Set only after SetDefaults: from here on the getters read the service, which must already
    // hold the built-in orders to answer before a fetch is activated.
    isRemoteInitialized = true;
    service.LogAppEvent("[zq]init ads");
    FetchDataAsync();
}

void AdsRemoteConfig::FetchDataAsync() {
    Logger::Log("Fetching data...");
    // The outcome is only logged; whether to activate is decided by the status in LastFetchInfo.
    RemoteConfig::Current().Fetch(0, [](RemoteConfig::TaskOutcome outcome) {
        switch (outcome) {
        case RemoteConfig::TaskOutcome::Canceled: Logger::Log("Fetch canceled."); break;
        case RemoteConfig::TaskOutcome::Faulted: Logger::Log("Fetch encountered an error."); break;
        case RemoteConfig::TaskOutcome::Completed: Logger::Log("Fetch completed successfully!"); break;
        }
        RemoteConfig& service = RemoteConfig::Current();
        RemoteConfig::FetchInfo info = service.LastFetchInfo();
        switch (info.status) {
        case RemoteConfig::FetchStatus::Success:
            // Makes the fetched values the ones GetValue returns. The other statuses skip it, so
            // the earlier values or the registered defaults stay in use.
            service.Activate();
            Logger::Log("Remote data loaded and ready (last fetch time ", LocalTime(info.fetchTime), ").");
            break;
        case RemoteConfig::FetchStatus::Failure:
            if (info.failureReason == RemoteConfig::FailureReason::Throttled)
                Logger::Log("Fetch throttled until ", LocalTime(info.throttledEndTime));
            else
                Logger::Log("Fetch failed for unknown reason");
            break;
        case RemoteConfig::FetchStatus::Pending: Logger::Log("Latest Fetch call still pending."); break;
        }
    });
}

std::string AdsRemoteConfig::GetRemoteConfigKey(AdPlacement placement) {
    auto it = ad_config_keys.find(placement);
    return it == ad_config_keys.end() ? ad_config : it->second;
}

std::string AdsRemoteConfig::GetBannerOrder() {
    std::string text = isRemoteInitialized ? RemoteConfig::Current().GetValue(ad_banner).text : local_banner_order_str;
    return ChooseOrder(text, AdPlacement::Banner);
}

std::string AdsRemoteConfig::GetInterstitialOrder() {
    std::string text = isRemoteInitialized ? RemoteConfig::Current().GetValue(ad_inter).text : local_interstitial_order_str;
    return ChooseOrder(text, AdPlacement::Interstitial);
}

std::string AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement placement) {
    // Until the service is ready all placements share one built-in text; afterwards each reads its
    // own key, or "ad_config" without one.
    std::string text = isRemoteInitialized ? RemoteConfig::Current().GetValue(GetRemoteConfigKey(placement)).text
                                           : local_rewarded_video_order_str;
    return ChooseOrder(text, placement);
}

std::string AdsRemoteConfig::ChooseOrder(const std::string& configText, AdPlacement placement) {
    std::string country = GetISOCode();
    Logger::Log("country: ", country);
    // With exceptions off, malformed or empty text gives a discarded value, which is not an object
    // and so takes the branch below.
    nlohmann::json config = nlohmann::json::parse(configText, nullptr, false);
    if (!config.is_object()) {
        Logger::LogError("ad config of ", NameOf(placement), " is not a JSON object: ", configText);
        ConfigGetEvent(false, placement);
        return default_config;
    }
    // The built-in texts also serve as the service's defaults, so the "local" member, not
    // isRemoteInitialized, marks a text as local.
    ConfigGetEvent(!config.contains(local), placement);
    // With the built-in interstitial text, for example, "tr" gives "f2,f1,u,a1,a2", while "us" has
    // no member there and gets the default "a2,a1,f1,f2,u".
    auto chosen = config.find(country);
    if (chosen == config.end()) chosen = config.find("default");
    if (chosen == config.end()) {
        ConfigGetEvent(false, placement);
        return default_config;
    }
    if (!chosen->is_string()) {
        Logger::LogError("ad config of ", NameOf(placement), ": \"", chosen.key(), "\" is not an order string");
        ConfigGetEvent(false, placement);
        return default_config;
    }
    return chosen->get<std::string>();
}

std::string AdsRemoteConfig::GetISOCode() {
    eng::PhoneBridge& phone = eng::PhoneBridge::Current();
    std::string country = phone.CountryCode();
    Logger::Log("Android lang: ", phone.LanguageCode(), "_", country);
    if (IsBlank(country)) return "unknown";
    // The members are lower case, so "TR" must become "tr" to match; the unsigned char step keeps
    // tolower defined for negative char values.
    for (char& c : country) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return country;
}

void AdsRemoteConfig::ConfigGetEvent(bool remote, AdPlacement placement) {
    // The app event needs a ready service, the design event needs test mode and started analytics;
    // the log line is written regardless.
    if (isRemoteInitialized) RemoteConfig::Current().LogAppEvent(remote ? "remote ad config" : "local ad config");
    if (Ads::DEBUG && StatsWrapper::Inited)
        eng::AnalyticsService::Current().NewDesignEvent(std::string(remote ? "ads:config:remote:" : "ads:config:local:") +
                                                            std::string(NameOf(placement)));
    Logger::Log(remote ? "got remote config" : "got local config");
}
