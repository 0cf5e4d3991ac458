/*
 * Checks the scene name, then builds the scene as JSON in memory, with the host's fields filled by
 * prefab paths and by references to the other objects.
 */
#include "game/core/SingleLevelScene.h"

#include "engine/assets/Resources.h"

std::optional<nlohmann::json> MakeSingleLevelScene(const std::string& sceneName) {
    const std::string prefix = "levels/";
    if (sceneName.rfind(prefix, 0) != 0) return std::nullopt;
    std::string name = sceneName.substr(prefix.size());
    // A further "/" is refused, so a name stands for one folder directly under levels.
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    // Folder and prefab share the name: "levels/L003_SelectOption" gives
    // "levels/L003_SelectOption/L003_SelectOption".
    std::string prefab = prefix + name + "/" + name;
    if (!eng::Resources::IsSafePath(prefab) || eng::Resources::Resolve(prefab, {".json"}).empty()) return std::nullopt;
    using nlohmann::json;
    // The host refers to the level by the folder's name, so the prefab's object has to carry that
    // name too.
    return json{{"objects",
                 json::array({
                     {{"name", "Main Camera"},
                      {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 6.4}, {"backgroundColor", "#eef3ff"}}})}},
                     {{"name", "Host"},
                      {"components", json::array({{{"type", "SingleLevelHost"},
                                                   {"WrongTip", "prefabs/marks/WrongTip"},
                                                   {"RightTip", "prefabs/marks/RightTip"},
                                                   {"Camera", {{"ref", "Main Camera:Camera"}}},
                                                   {"Level", {{"ref", name}}}}})}},
                     {{"prefab", prefab}},
                 })}};
}
