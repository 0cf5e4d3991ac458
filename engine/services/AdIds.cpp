/*
 * Answers ad id lookups by walking a path of keys through one JSON tree held in a process-wide
 * State. The tree is read on the first lookup, or put there earlier by Load, and Reset empties the
 * state so the next lookup reads the default asset again. AppId, TestUnit and ShortName go through
 * TextAt, while Units walks the lists itself. Nothing here locks, so calls must stay on one
 * thread.
 */
#include "engine/services/AdIds.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace eng {
namespace {

using Json = nlohmann::json;

constexpr const char* kDefaultAsset = "config/ads";

struct State {
    // Null means nothing has been read yet, which is what makes Ids() load the default asset.
    std::shared_ptr<const Json> ids;
    std::string source;
};

State& S() {
    static State s;
    return s;
}

const Json& Ids() {
    auto& s = S();
    if (!s.ids) {
        try {
            s.ids = Resources::LoadJson(kDefaultAsset);
            s.source = std::string(kDefaultAsset) + ".json";
        } catch (const std::exception& e) {
            Log::Error("Ad ids not read (", e.what(), "); no ad unit is configured");
            // An empty object instead of null, so a failed read is logged once and not retried at
            // every lookup; Reset allows another try.
            s.ids = std::make_shared<const Json>(Json::object());
            s.source = "nothing";
        }
    }
    return *s.ids;
}

const char* PlatformKey(AdIds::Platform p) { return p == AdIds::Platform::Android ? "android" : "other"; }

// The value at a path of object keys, or null (logged) when a step is missing.
const Json* At(std::initializer_list<std::string_view> path) {
    // The result points into the tree held by S().ids, so it must not be kept across Load or
    // Reset.
    const Json* node = &Ids();
    std::string where;
    for (std::string_view key : path) {
        where += where.empty() ? std::string(key) : "." + std::string(key);
        // A text or list in the middle of the path counts as missing, and the log names the path
        // only as far as the walk got, such as first.android.
        if (!node->is_object()) {
            Log::Warning("Ad ids (", S().source, "): ", where, " is missing");
            return nullptr;
        }
        auto it = node->find(key);
        if (it == node->end()) {
            Log::Warning("Ad ids (", S().source, "): ", where, " is missing");
            return nullptr;
        }
        node = &*it;
    }
    return node;
}

std::string TextAt(std::initializer_list<std::string_view> path) {
    const Json* node = At(path);
    if (!node) return {};
    if (!node->is_string()) {
        Log::Warning("Ad ids (", S().source, "): an id must be a text");
        return {};
    }
    return node->get<std::string>();
}

} // namespace

std::string AdIds::AppId(AdNetwork network, Platform platform) {
    // Returns before the lookup, so the absent entry is not logged as missing.
    if (network == AdNetwork::Audience) return {};
    return TextAt({KeyOf(network), PlatformKey(platform), network == AdNetwork::Video ? "game_id" : "app_id"});
}

std::vector<std::string> AdIds::Units(AdNetwork network, AdKind kind, std::string_view placement, Platform platform) {
    std::vector<std::string> out;
    const Json* node = At({KeyOf(network), PlatformKey(platform), KeyOf(kind)});
    // A rewarded placement without units is simply not served by that network.
    if (node && kind == AdKind::Rewarded) {
        if (!node->is_object()) {
            Log::Warning("Ad ids (", S().source, "): ", KeyOf(network), " rewarded units must be listed per placement");
            return out;
        }
        // Unlike a missing kind, a missing placement is not logged: it becomes null and gives an
        // empty list below.
        auto it = node->find(placement);
        node = it == node->end() ? nullptr : &*it;
    }
    if (!node) return out;
    if (!node->is_array()) {
        Log::Warning("Ad ids (", S().source, "): ", KeyOf(network), " ", KeyOf(kind), " units must be a list of texts");
        return out;
    }
    // A bad entry costs only itself: ["a", 5, "b"] gives a and b, in that order.
    for (auto& id : *node) {
        if (id.is_string()) out.push_back(id.get<std::string>());
        else Log::Warning("Ad ids (", S().source, "): ", KeyOf(network), " ", KeyOf(kind), " lists a unit that is no text; skipped");
    }
    return out;
}

std::string AdIds::TestUnit(AdNetwork network, AdKind kind, Platform platform) {
    // Here "test" comes before the platform, as in first.test.android.banner.
    return TextAt({KeyOf(network), "test", PlatformKey(platform), KeyOf(kind)});
}

std::string AdIds::ShortName(AdNetwork network) { return TextAt({KeyOf(network), "short_name"}); }

bool AdIds::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, 1 << 20, error);
    if (!text) error = "cannot read " + path + ": " + error;
    // Parsing is tried only when the read succeeded, so a read error stays in the message. The
    // current ids are replaced only after both steps worked.
    std::optional<Json> ids = text ? TryParseJson(*text, path, error) : std::nullopt;
    if (!ids) {
        Log::Error("Ad ids: ", error);
        return false;
    }
    S().ids = std::make_shared<const Json>(std::move(*ids));
    S().source = path;
    return true;
}

void AdIds::Reset() {
    S().ids.reset();
    S().source.clear();
}

} // namespace eng
