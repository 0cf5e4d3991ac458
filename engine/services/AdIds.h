#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AdNetwork.h"

namespace eng {

// The ad networks' app ids, game ids and unit (placement) ids: settings in assets/config/ads.json,
// one set for Android and one for every other platform, plus each network's published test units
// and its short name. The file:
//
//   {
//     "first": {
//       "short_name": "...",                                  // SDK name in analytics ad events
//       "android": {"app_id": "...", "banner": ["..."], "interstitial": ["..."],
//                   "rewarded": {"SkipReward": ["..."], "Hint": ["..."]}},
//       "other": {...},
//       "test": {"android": {"banner": "...", "interstitial": "...", "rewarded": "..."}, "other": {...}}
//     },
//     "audience": {...},                                      // same shape, no app id
//     "video": {"short_name": "...", "android": {"game_id": "..."}, "other": {"game_id": "..."}}
//   }
//
// Rewarded units are listed per placement under the game's placement names. A missing file or
// entry is logged and reads as empty, which the adapters treat as "no units": no ads, play goes on.
// Main thread.
class AdIds {
public:
    enum class Platform { Android, Other };
    // The desktop build stands in for the Android phone, so lookups default to its ids.
    static constexpr Platform kRunning = Platform::Android;

    // The first network's app id, or the video network's game id; empty for the audience network,
    // whose placement ids carry its app number.
    static std::string AppId(AdNetwork network, Platform platform = kRunning);
    // Unit ids of a kind, in order; `placement` names the rewarded placement ("SkipReward", "Hint")
    // and is ignored for the other kinds.
    static std::vector<std::string> Units(AdNetwork network, AdKind kind, std::string_view placement = {},
                                          Platform platform = kRunning);
    // The network's published test unit of a kind, for test mode.
    static std::string TestUnit(AdNetwork network, AdKind kind, Platform platform = kRunning);
    static std::string ShortName(AdNetwork network);

    // Reads another file instead of the default one; false (logged) when it cannot be read.
    static bool Load(const std::string& path);
    // Back to assets/config/ads.json, read at the next lookup.
    static void Reset();
};

} // namespace eng
