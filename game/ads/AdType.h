#pragma once
#include <string_view>

// The three kinds of ad a task can walk for.
enum class AdType { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

inline std::string_view NameOf(AdType type) {
    switch (type) {
    case AdType::Banner: return "Banner";
    case AdType::Interstitial: return "Interstitial";
    case AdType::RewardedVideo: return "RewardedVideo";
    }
    return "Unknown";
}
