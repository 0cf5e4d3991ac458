/*
 * Turns asset paths into files and files into shared assets, kept in one process-wide State. Load
 * goes through LoadAny, which looks in the cache, then takes the prefab route or calls the loader
 * registered for the type. Prefabs are built from LoadJson, which has its own cache of parsed
 * documents. LoadJson and LoadPrefab throw LoadError on failure, while LoadAny logs and returns
 * null. Loaders must be registered before the first Load of their type.
 */
#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/reflect/LoadError.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::AnyLoader fn;
};

// The cache key includes the type, so one path can be held as two kinds of asset.
struct State {
    std::string root = "assets";
    std::map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> json;
};

// Built on first use, so a loader registered during static initialisation already finds it.
State& S() {
    static State s;
    return s;
}

// Far above the largest authored text (the level table, under 100 KB).
constexpr std::size_t kMaxAssetBytes = 16 << 20;

std::optional<std::string> ReadFile(const std::string& file) {
    std::string error;
    std::optional<std::string> text = ReadTextFile(file, kMaxAssetBytes, error);
    if (!text) Log::Error("Cannot read ", file, ": ", error);
    return text;
}

// The colon must come before any slash and after at least two characters: "emoji:x" has a scheme,
// "C:x" and "a/b:c" do not.
bool HasScheme(std::string_view path) {
    size_t colon = path.find(':');
    return colon != std::string_view::npos && colon > 1 && path.find('/') > colon;
}

} // namespace

void Resources::SetRoot(std::string dir) {
    S().root = std::move(dir);
    // Cached entries are keyed by paths relative to the root, so after a change they would answer
    // for the old folder. Loaders stay registered.
    ClearCache();
}

const std::string& Resources::Root() { return S().root; }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    // Compares whole path parts: "a/../b" is refused, "a..b" is accepted.
    for (auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::string Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) {
        Log::Error("Asset path refused: '", std::string(path), "'");
        return {};
    }
    fs::path base = fs::path(S().root) / fs::path(path);
    // With an error code, a failing file query counts as "no file" instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base.string();
    for (auto& ext : extensions) {
        fs::path p = base;
        // Appends and keeps existing dots: "skin.0" becomes "skin.0.json", where replace_extension
        // would lose the ".0". The order of the list decides between several matches.
        p += ext;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path, const std::vector<std::string>& extensions) {
    std::string file = Resolve(path, extensions);
    if (file.empty()) return std::nullopt;
    return ReadFile(file);
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto& s = S();
    std::string key(path);
    if (auto it = s.json.find(key); it != s.json.end()) return it->second;
    std::string file = Resolve(path, {".json"});
    if (file.empty()) throw LoadError("asset not found: '" + key + "'");
    auto text = ReadFile(file);
    if (!text) throw LoadError(file + ": cannot be read");
    auto parsed = std::make_shared<const nlohmann::json>(ParseJson(*text, file));
    // Reached only after a successful parse, so a failed load is tried again on the next call.
    s.json[key] = parsed;
    return parsed;
}

std::shared_ptr<Prefab> Resources::LoadPrefab(std::string_view path) {
    auto& s = S();
    std::pair<std::type_index, std::string> key{typeid(Prefab), std::string(path)};
    if (auto it = s.cache.find(key); it != s.cache.end()) return std::static_pointer_cast<Prefab>(it->second);
    auto json = LoadJson(path);
    // The prefab takes its own copy of the JSON, as the cached document is const and shared.
    auto prefab = std::make_shared<Prefab>(*json);
    prefab->SetPath(std::string(path));
    prefab->SetFile(Resolve(path, {".json"}));
    s.cache[key] = prefab;
    return prefab;
}

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader fn) {
    // Registering a type again replaces its loader; assets already cached remain.
    S().loaders[type] = {std::move(extensions), std::move(fn)};
}

bool Resources::HasLoader(std::type_index type) { return type == typeid(Prefab) || S().loaders.count(type) > 0; }

std::shared_ptr<Asset> Resources::LoadAny(std::type_index type, std::string_view path) {
    auto& s = S();
    std::pair<std::type_index, std::string> key{type, std::string(path)};
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    if (type == typeid(Prefab)) {
        try {
            return LoadPrefab(path);
        } catch (const LoadError& e) {
            Log::Error(e.what());
            return nullptr;
        }
    }
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error("No loader for asset '", key.second, "'");
        return nullptr;
    }
    std::string file;
    // "pics/x" and "pics/x.png" are one asset: the file is the key of the shared copy.
    std::pair<std::type_index, std::string> fileKey{type, {}};
    // A path with a scheme names no file, so it skips Resolve and is shared by its full text
    // alone.
    if (!HasScheme(path)) {
        file = Resolve(path, loader->second.extensions);
        if (file.empty()) {
            Log::Error("Asset not found: '", key.second, "'");
            return nullptr;
        }
        // With root "assets", "pics/x" and "pics/x.png" both arrive at "file:assets/pics/x.png".
        // The prefix marks the key as a file rather than a path as written.
        fileKey.second = "file:" + file;
        if (auto it = s.cache.find(fileKey); it != s.cache.end()) {
            // Remembers this spelling too, so the next call ends at the first lookup. The asset
            // keeps the path it was first loaded by.
            s.cache[key] = it->second;
            return it->second;
        }
    }
    std::shared_ptr<Asset> asset;
    // Exceptions from a loader end here as a logged error. Nothing is cached, so a later call runs
    // the loader again.
    try {
        asset = loader->second.fn(file, key.second);
    } catch (const std::exception& e) {
        Log::Error("Asset '", key.second, "' failed to load: ", e.what());
        return nullptr;
    }
    if (!asset) {
        Log::Error("Asset '", key.second, "' failed to load");
        return nullptr;
    }
    asset->SetPath(key.second);
    s.cache[key] = asset;
    if (!fileKey.second.empty()) s.cache[fileKey] = asset;
    return asset;
}

void Resources::ClearCache() {
    // Drops the cache's own references: an asset still held elsewhere lives on, and loading its
    // path again makes a second object.
    S().cache.clear();
    S().json.clear();
}

} // namespace eng
