#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"

namespace eng {

// Authored content by path below the assets folder ("Table/skin.0.json",
// "levels/Level_Move", "emoji:🐰"). A path without extension finds the file with one of
// the loader's extensions. Loaded assets are cached until ClearCache.
class Resources {
public:
    static void SetRoot(std::string dir);
    static const std::string& Root();

    // The file behind an asset path, or empty when there is none. Paths that are absolute
    // or climb out of the assets folder are refused.
    static std::string Resolve(std::string_view path, const std::vector<std::string>& extensions = {});
    static bool IsSafePath(std::string_view path);

    static std::optional<std::string> LoadText(std::string_view path, const std::vector<std::string>& extensions = {".txt", ".csv", ".json"});
    // Parsed JSON (comments allowed); throws LoadError naming the file on a parse error.
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
    static std::shared_ptr<Prefab> LoadPrefab(std::string_view path);

    using AnyLoader = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& assetPath)>;
    // A loader for one asset type. Paths with a "scheme:" prefix (emoji:, shape:) reach the
    // loader with an empty file.
    template <typename T>
    static void RegisterLoader(std::vector<std::string> extensions, std::function<std::shared_ptr<T>(const std::string&, const std::string&)> fn) {
        AddLoader(typeid(T), std::move(extensions), [fn](const std::string& f, const std::string& p) { return std::shared_ptr<Asset>(fn(f, p)); });
    }
    // Null (and a logged error) when the asset is missing or fails to load.
    template <typename T> static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAny(typeid(T), path));
    }
    static bool HasLoader(std::type_index type);

    static void ClearCache();

private:
    static void AddLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader fn);
    static std::shared_ptr<Asset> LoadAny(std::type_index type, std::string_view path);
};

} // namespace eng
