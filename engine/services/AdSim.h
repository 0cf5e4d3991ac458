#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AdNetwork.h"

namespace eng {

// How the simulated viewer of a headless run treats an ad on screen: watches it to the end,
// closes it early, or taps it (a click) and then closes it early.
enum class AdViewer { Watch, Close, Tap };

// The simulated behaviour of one network for one kind of ad.
struct AdSimBehaviour {
    float fill = 1;                   // chance, 0..1, that a load fills
    float delay = 0.5f;               // seconds from a load to its answer
    std::string failure = "No fill";  // message of a load that does not fill
    AdViewer viewer = AdViewer::Watch;
    float duration = 3;               // countdown of a full-screen ad, seconds
    float closeAfter = 1;             // when a closing or tapping viewer acts, seconds after showing
    float refresh = 0;                // seconds between automatic banner refreshes; 0 = none
    std::string servedBy;             // mediation adapter class name reported for a served ad
};

// A mediation adapter the first network reports at start-up.
struct AdSimAdapter {
    std::string className;
    bool ready = true;
};

// Settings of the ad simulation, read from assets/config/ad_sim.json, or from the file the app
// passes with --ad-sim. Every value falls back to a default, so a file only names what it changes:
//
//   {
//     "seed": 1,                                   // the fill rolls' generator
//     "default": {"fill": 1, "delay": 0.5, ...},   // any field of AdSimBehaviour, for every ad
//     "networks": {
//       "first": {
//         "fill": 0.8,                             // network-wide fields override "default"
//         "init_delay": 0.3,                       // seconds until the SDK's start-up completes
//         "adapters": [{"class": "FirstNetworkAdapter", "ready": true}],
//         "rewarded": {"viewer": "close", "reward_type": "coins", "reward_amount": 1},
//         "banner": {"refresh": 60}
//       },
//       "audience": {...},
//       "video": {"supported": true, "placements": {"video": "interstitial", "skip": "rewarded"}}
//     }
//   }
//
// Field names in the file: fill, delay, failure, viewer ("watch" | "close" | "tap"), duration,
// close_after, refresh, served_by. A served_by left out names the network's first ready adapter.
// A value of the wrong type or out of range is logged with its path and replaced by its default
// (fill is clamped to 0..1); an unknown key is logged; a file that cannot be read or parsed is
// logged and changes nothing.
//
// Main thread (the SDK worker only sees values copied from it); Load and Reset are for start-up
// and tests.
class AdSim {
public:
    // Answers false (after logging why) when the file cannot be read or parsed.
    static bool Load(const std::string& path);
    // The same from text; `source` names it in log lines.
    static bool LoadText(std::string_view json, const std::string& source);
    // Back to the game's default file, read again at the next use.
    static void Reset();

    static AdSimBehaviour For(AdNetwork network, AdKind kind);
    static float InitDelay(AdNetwork network);
    static uint32_t Seed();
    static std::vector<AdSimAdapter> Adapters(AdNetwork network);
    static std::string RewardType(AdNetwork network);
    static int RewardAmount(AdNetwork network);
    // Whether the video network's SDK reports itself supported on this device.
    static bool VideoSupported();
    // The kind of ad a video network placement serves; none for a placement the network lacks.
    static std::optional<AdKind> VideoPlacementKind(std::string_view placementId);
    // The video network's placements, which its SDK loads by itself once started.
    static std::vector<std::string> VideoPlacements();
    // Where the settings came from: a file path, "built-in" or the LoadText source.
    static std::string Source();
};

std::string_view KeyOf(AdViewer viewer);

} // namespace eng
