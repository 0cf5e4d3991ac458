#pragma once
#include <string_view>

// The ad networks the game mediates, with the letter that names each in an order string:
// NetA "a" (the first network), NetU "u" (the video network), NetF "f" (the audience network).
enum class Advertiser { NetA = 0, NetU = 1, NetF = 2 };

// The enumeration's own name ("NetA"), as the ad log and the order dumps write it.
inline std::string_view NameOf(Advertiser ad) {
    switch (ad) {
    case Advertiser::NetA: return "NetA";
    case Advertiser::NetU: return "NetU";
    case Advertiser::NetF: return "NetF";
    }
    return "Unknown";
}
