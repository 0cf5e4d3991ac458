/*
 * Maps the ad enums to their settings keys and back. The parsers compare against KeyOf, so each
 * spelling is kept in one place and must match exactly, including case; an unknown key gives
 * nullopt.
 */
#include "engine/services/AdNetwork.h"

namespace eng {

std::string_view KeyOf(AdNetwork network) {
    switch (network) {
    case AdNetwork::First: return "first";
    case AdNetwork::Audience: return "audience";
    case AdNetwork::Video: return "video";
    }
    // Reached only by a value outside the enumerators.
    return "first";
}

std::string_view KeyOf(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    }
    return "banner";
}

std::optional<AdNetwork> ParseAdNetwork(std::string_view key) {
    // A new enumerator must be added to this list too, or its key will not parse.
    for (AdNetwork n : {AdNetwork::First, AdNetwork::Audience, AdNetwork::Video})
        if (KeyOf(n) == key) return n;
    return std::nullopt;
}

std::optional<AdKind> ParseAdKind(std::string_view key) {
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
        if (KeyOf(k) == key) return k;
    return std::nullopt;
}

std::string DisplayName(AdNetwork network) { return std::string(KeyOf(network)) + " network"; }

} // namespace eng
