#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The three ad networks the game mediates, as the stand-ins, their simulation settings
// (assets/config/ad_sim.json) and their ids (assets/config/ads.json) name them.
enum class AdNetwork { First, Audience, Video };

// What an ad is, independent of how each network calls it.
enum class AdKind { Banner, Interstitial, Rewarded };

// Keys in the settings files: "first", "audience", "video"; "banner", "interstitial", "rewarded".
std::string_view KeyOf(AdNetwork network);
std::string_view KeyOf(AdKind kind);
std::optional<AdNetwork> ParseAdNetwork(std::string_view key);
std::optional<AdKind> ParseAdKind(std::string_view key);
// For log lines and the ad overlay: "first network", "audience network", "video network".
std::string DisplayName(AdNetwork network);

} // namespace eng
