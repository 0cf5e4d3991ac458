/*
 * Turns the ad simulation's JSON into a Settings object and answers lookups from it. Reader builds
 * the object, replacing or skipping unusable values with a warning, and Install swaps it in under
 * a mutex. Lookups go through Snapshot, which returns the installed settings or first loads the
 * default asset, falling back to built-in values. Installed settings are never modified, only
 * replaced, so the lock covers just the pointer.
 */
#include "engine/services/AdSim.h"

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace eng {
namespace {

using Json = nlohmann::json;

struct NetworkSettings {
    // Indexed by the integer value of AdKind, so the size and order must follow that enum.
    std::array<AdSimBehaviour, 3> kinds;
    float initDelay = 0.3f;
    std::vector<AdSimAdapter> adapters;
    std::string rewardType = "reward";
    int rewardAmount = 1;
    bool supported = true;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, AdKind, std::less<>> placements;
};

// A default-constructed object is the built-in configuration, used when no file can be read and as
// the starting point of each Read. The networks array is indexed by the integer value of
// AdNetwork.
struct Settings {
    uint32_t seed = 1;
    std::array<NetworkSettings, 3> networks;
    std::string source = "built-in";
};

struct State {
    std::mutex mutex;
    // Null until the first lookup or a successful load, and again after Reset.
    std::shared_ptr<const Settings> settings;
};

State& S() {
    static State s;
    return s;
}

constexpr const char* kDefaultAsset = "config/ad_sim";
// 1048576 bytes; it limits files read through AdSim::Load, not text handed to LoadText.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Reads one file's worth of settings, logging every value it cannot use.
class Reader {
public:
    explicit Reader(std::string source) : m_source(std::move(source)) {}

    void Warn(const std::string& path, const std::string& what) const {
        Log::Warning("ad_sim ", m_source, ": ", path, " ", what);
    }

    // Only reports unknown keys, which catches misspellings; reading goes on. At the root the path
    // is empty, so the key is logged without a leading dot.
    void CheckKeys(const Json& obj, const std::string& path, const std::set<std::string>& known) const {
        for (auto& [key, value] : obj.items())
            if (!known.count(key)) Warn(path.empty() ? key : path + "." + key, "is not a setting; ignored");
    }

    // Returns true when `out` was set, also when the value had to be clamped: a fill of 1.5 is
    // logged and becomes 1. A missing key or a wrong type returns false and leaves `out` as it
    // was, so the caller must fill it with the fallback first.
    bool Number(const Json& obj, const char* key, const std::string& path, float& out, float min, float max) const {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        std::string where = path + "." + key;
        if (!it->is_number()) {
            Warn(where, "must be a number; kept " + Format(out));
            return false;
        }
        float v = it->get<float>();
        if (v < min || v > max) {
            float clamped = v < min ? min : max;
            Warn(where, "is " + Format(v) + ", outside " + Format(min) + ".." + Format(max) + "; using " + Format(clamped));
            v = clamped;
        }
        out = v;
        return true;
    }

    bool Text(const Json& obj, const char* key, const std::string& path, std::string& out) const {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        if (!it->is_string()) {
            Warn(path + "." + key, "must be a text; kept \"" + out + "\"");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // Overwrites only the settings present in `obj`, so `b` must already hold the inherited
    // values. This is what lets the same method serve the default, network and kind levels.
    void Behaviour(const Json& obj, const std::string& path, AdSimBehaviour& b) const {
        // 86400, one day in seconds.
        constexpr float kLong = 24 * 3600;
        Number(obj, "fill", path, b.fill, 0, 1);
        Number(obj, "delay", path, b.delay, 0, kLong);
        Number(obj, "duration", path, b.duration, 0, kLong);
        Number(obj, "close_after", path, b.closeAfter, 0, kLong);
        Number(obj, "refresh", path, b.refresh, 0, kLong);
        Text(obj, "failure", path, b.failure);
        Text(obj, "served_by", path, b.servedBy);
        std::string viewer;
        if (Text(obj, "viewer", path, viewer)) {
            // An unknown word keeps the inherited viewer and does not reset it to a fixed one.
            if (viewer == "watch") b.viewer = AdViewer::Watch;
            else if (viewer == "close") b.viewer = AdViewer::Close;
            else if (viewer == "tap") b.viewer = AdViewer::Tap;
            else Warn(path + ".viewer", "is \"" + viewer + "\", not watch, close or tap; kept " + std::string(KeyOf(b.viewer)));
        }
    }

    // Layers the settings: `base` comes from "default", the network's own keys override it, and
    // each kind's object overrides that. With a default fill of 0.5, a network fill of 0.8 and a
    // rewarded fill of 0.2, banners and interstitials get 0.8 and rewarded ads 0.2.
    void Network(const Json& obj, const std::string& path, const AdSimBehaviour& base, NetworkSettings& net) const {
        static const std::set<std::string> known = {"fill", "delay", "failure", "viewer", "duration", "close_after",
                                                    "refresh", "served_by", "init_delay", "adapters", "supported",
                                                    "placements", "banner", "interstitial", "rewarded"};
        CheckKeys(obj, path, known);
        // A copy, because `base` is shared by all three networks and one network's overrides must
        // not reach the next.
        AdSimBehaviour netBase = base;
        Behaviour(obj, path, netBase);
        Number(obj, "init_delay", path, net.initDelay, 0, 3600);
        if (auto it = obj.find("supported"); it != obj.end()) {
            if (it->is_boolean()) net.supported = it->get<bool>();
            else Warn(path + ".supported", "must be true or false; kept true");
        }
        if (auto it = obj.find("adapters"); it != obj.end()) Adapters(*it, path + ".adapters", net.adapters);
        if (auto it = obj.find("placements"); it != obj.end()) Placements(*it, path + ".placements", net.placements);
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
            AdSimBehaviour& b = net.kinds[static_cast<int>(kind)];
            // Assigned before the kind's object is looked up, so a kind without one, or with an
            // unusable one, still gets the network's values.
            b = netBase;
            auto it = obj.find(std::string(KeyOf(kind)));
            if (it == obj.end()) continue;
            std::string kindPath = path + "." + std::string(KeyOf(kind));
            if (!it->is_object()) {
                Warn(kindPath, "must be an object; ignored");
                continue;
            }
            std::set<std::string> kindKeys = {"fill", "delay", "failure", "viewer", "duration", "close_after", "refresh", "served_by"};
            // The reward keys are known only under "rewarded"; under another kind they are
            // reported as unknown.
            if (kind == AdKind::Rewarded) kindKeys.insert({"reward_type", "reward_amount"});
            CheckKeys(*it, kindPath, kindKeys);
            Behaviour(*it, kindPath, b);
            if (kind == AdKind::Rewarded) {
                Text(*it, "reward_type", kindPath, net.rewardType);
                // Number works on floats, so the amount takes a detour through one and its
                // fraction is cut off: 2.7 becomes 2.
                float amount = static_cast<float>(net.rewardAmount);
                if (Number(*it, "reward_amount", kindPath, amount, 0, 1e6f)) net.rewardAmount = static_cast<int>(amount);
            }
        }
        // Runs after the adapters and all kinds have been read, so a served_by from any level
        // wins. Otherwise the first ready adapter in list order is taken: with A not ready and B
        // ready it is B. With none ready the name stays empty.
        for (auto& b : net.kinds)
            if (b.servedBy.empty())
                for (auto& a : net.adapters)
                    if (a.ready) {
                        b.servedBy = a.className;
                        break;
                    }
    }

    void Adapters(const Json& arr, const std::string& path, std::vector<AdSimAdapter>& out) const {
        // Something that is not a list leaves `out` alone, while a list replaces it completely,
        // even when every entry turns out to be unusable.
        if (!arr.is_array()) {
            Warn(path, "must be a list of {\"class\": ..., \"ready\": ...}; ignored");
            return;
        }
        out.clear();
        for (size_t i = 0; i < arr.size(); ++i) {
            std::string where = path + "[" + std::to_string(i) + "]";
            const Json& a = arr[i];
            // The order of the tests matters: operator[] on a const object requires the key to
            // exist, so contains has to come first.
            if (!a.is_object() || !a.contains("class") || !a["class"].is_string()) {
                Warn(where, "needs a \"class\" text; ignored");
                continue;
            }
            AdSimAdapter adapter{a["class"].get<std::string>(), true};
            if (a.contains("ready")) {
                if (a["ready"].is_boolean()) adapter.ready = a["ready"].get<bool>();
                else Warn(where + ".ready", "must be true or false; kept true");
            }
            out.push_back(std::move(adapter));
        }
    }

    void Placements(const Json& obj, const std::string& path, std::map<std::string, AdKind, std::less<>>& out) const {
        if (!obj.is_object()) {
            Warn(path, "must map placement ids to banner, interstitial or rewarded; ignored");
            return;
        }
        out.clear();
        for (auto& [id, kind] : obj.items()) {
            // The type is tested first because get<std::string> throws on other types, and Parse
            // would then reject the whole file over one entry.
            auto parsed = kind.is_string() ? ParseAdKind(kind.get<std::string>()) : std::nullopt;
            if (!parsed) Warn(path + "." + id, "must be banner, interstitial or rewarded; ignored");
            else out[id] = *parsed;
        }
    }

    // Starts from the built-in values, not from the settings in use, so loading a second file does
    // not merge it with the first. Wrong shapes are only logged; the result is never null.
    std::shared_ptr<const Settings> Read(const Json& root) const {
        auto settings = std::make_shared<Settings>();
        settings->source = m_source;
        if (!root.is_object()) {
            Warn("the file", "must hold one object; using the built-in settings");
            return settings;
        }
        CheckKeys(root, "", {"seed", "default", "networks"});
        if (auto it = root.find("seed"); it != root.end()) {
            // The JSON parser stores whole numbers without a minus sign as unsigned, so -1 and 1.5
            // both end in the warning.
            if (it->is_number_unsigned()) settings->seed = it->get<uint32_t>();
            else Warn("seed", "must be a whole number of 0 or more; kept 1");
        }
        AdSimBehaviour base;
        if (auto it = root.find("default"); it != root.end()) {
            if (it->is_object()) {
                CheckKeys(*it, "default", {"fill", "delay", "failure", "viewer", "duration", "close_after", "refresh", "served_by"});
                Behaviour(*it, "default", base);
            } else {
                Warn("default", "must be an object; ignored");
            }
        }
        const Json* networks = nullptr;
        if (auto it = root.find("networks"); it != root.end()) {
            if (it->is_object()) networks = &*it;
            else Warn("networks", "must be an object; ignored");
        }
        if (networks) CheckKeys(*networks, "networks", {"first", "audience", "video"});
        for (AdNetwork n : {AdNetwork::First, AdNetwork::Audience, AdNetwork::Video}) {
            NetworkSettings& net = settings->networks[static_cast<int>(n)];
            std::string key(KeyOf(n));
            // A network that is absent or not an object is read as an empty one, so the "default"
            // values still reach its kinds.
            const Json empty = Json::object();
            const Json* obj = &empty;
            if (networks && networks->contains(key)) {
                if ((*networks)[key].is_object()) obj = &(*networks)[key];
                else Warn("networks." + key, "must be an object; ignored");
            }
            Network(*obj, "networks." + key, base, net);
        }
        return settings;
    }

private:
    static std::string Format(float v) {
        // A stream prints 0.5 where std::to_string would print 0.500000.
        std::ostringstream out;
        out << v;
        return out.str();
    }
    std::string m_source;
};

// Malformed JSON gives null with `ok` false. Well-formed JSON of the wrong shape is still `ok`,
// because Read falls back to built-in values for what it cannot use.
std::shared_ptr<const Settings> Parse(std::string_view text, const std::string& source, bool& ok) {
    try {
        Json root = ParseJson(text, source);
        ok = true;
        return Reader(source).Read(root);
    } catch (const std::exception& e) {
        Log::Error("ad_sim ", source, " cannot be read: ", e.what(), "; the ad simulation keeps its settings");
        ok = false;
        return nullptr;
    }
}

// Installing null makes the next Snapshot read the default asset again.
void Install(std::shared_ptr<const Settings> settings) {
    std::lock_guard lock(S().mutex);
    S().settings = std::move(settings);
}

std::shared_ptr<const Settings> Snapshot() {
    {
        // The lock is released before the file is read, so other threads are not held up by
        // loading and parsing.
        std::lock_guard lock(S().mutex);
        if (S().settings) return S().settings;
    }
    std::shared_ptr<const Settings> settings;
    auto text = Resources::LoadText(kDefaultAsset, {".json"});
    bool ok = false;
    if (text) settings = Parse(*text, Resources::Resolve(kDefaultAsset, {".json"}), ok);
    else Log::Warning("ad_sim: ", kDefaultAsset, ".json not found; every ad fills after 0.5 s and is watched to the end");
    // Built-in settings are installed after a failure too, so the missing or broken file is not
    // read again at each lookup.
    if (!settings) settings = std::make_shared<Settings>();
    std::lock_guard lock(S().mutex);
    // Another thread may have installed settings while this one was reading. The first to arrive
    // stays, and both callers get the same object.
    if (!S().settings) S().settings = std::move(settings);
    return S().settings;
}

// The reference points into `s` and is valid only while that Settings object lives.
const NetworkSettings& Net(const Settings& s, AdNetwork n) { return s.networks[static_cast<int>(n)]; }

} // namespace

bool AdSim::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> text = ReadTextFile(path, kMaxFileBytes, error);
    if (!text) {
        Log::Error("ad_sim: cannot open ", path, ": ", error, "; the ad simulation keeps its settings");
        return false;
    }
    return LoadText(*text, path);
}

bool AdSim::LoadText(std::string_view json, const std::string& source) {
    bool ok = false;
    auto settings = Parse(json, source, ok);
    // Settings are replaced only after a successful parse, so a broken text leaves the current
    // ones in use.
    if (!ok) return false;
    Install(std::move(settings));
    Log::Info("Ad simulation settings from ", source);
    return true;
}

void AdSim::Reset() { Install(nullptr); }

AdSimBehaviour AdSim::For(AdNetwork network, AdKind kind) {
    // The temporary snapshot lives to the end of this statement, long enough to copy the result
    // out.
    return Net(*Snapshot(), network).kinds[static_cast<int>(kind)];
}

float AdSim::InitDelay(AdNetwork network) { return Net(*Snapshot(), network).initDelay; }
uint32_t AdSim::Seed() { return Snapshot()->seed; }
std::vector<AdSimAdapter> AdSim::Adapters(AdNetwork network) { return Net(*Snapshot(), network).adapters; }
std::string AdSim::RewardType(AdNetwork network) { return Net(*Snapshot(), network).rewardType; }
int AdSim::RewardAmount(AdNetwork network) { return Net(*Snapshot(), network).rewardAmount; }
bool AdSim::VideoSupported() { return Net(*Snapshot(), AdNetwork::Video).supported; }

std::optional<AdKind> AdSim::VideoPlacementKind(std::string_view placementId) {
    // Held in a local so the map, and the iterator into it, outlive a Load or Reset on another
    // thread.
    auto settings = Snapshot();
    auto& placements = Net(*settings, AdNetwork::Video).placements;
    auto it = placements.find(placementId);
    if (it == placements.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> AdSim::VideoPlacements() {
    // The map sorts its keys, so the ids come out in sorted order, not in the order of the file.
    std::vector<std::string> out;
    for (auto& [id, kind] : Net(*Snapshot(), AdNetwork::Video).placements) out.push_back(id);
    return out;
}

std::string AdSim::Source() { return Snapshot()->source; }

std::string_view KeyOf(AdViewer viewer) {
    switch (viewer) {
    case AdViewer::Watch: return "watch";
    case AdViewer::Close: return "close";
    case AdViewer::Tap: return "tap";
    }
    // Reached only by a value outside the enumerators.
    return "watch";
}

} // namespace eng
