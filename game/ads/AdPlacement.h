#pragma once
#include <string_view>

// Where an ad is shown. SkipReward is the rewarded video that skips a level or revives after a
// failure; Hint is the rewarded video that earns a hint.
enum class AdPlacement { Banner = 0, Interstitial = 1, SkipReward = 2, Hint = 3 };

// The enumeration's own name ("SkipReward"): the ad log, the order dumps, the remote-config test
// events and the ad id file's rewarded lists all use it.
inline std::string_view NameOf(AdPlacement placement) {
    switch (placement) {
    case AdPlacement::Banner: return "Banner";
    case AdPlacement::Interstitial: return "Interstitial";
    case AdPlacement::SkipReward: return "SkipReward";
    case AdPlacement::Hint: return "Hint";
    }
    return "Unknown";
}
