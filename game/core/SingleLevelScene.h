#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The scene "levels/<Name>" for a level folder assets/levels/<Name>/: a camera, a
// SingleLevelHost and the level's prefab, so QA scripts and tools play one level on its own
// (--scene levels/L003_SelectOption) without a scene file per level. Nothing for other names
// or for a folder without its prefab.
std::optional<nlohmann::json> MakeSingleLevelScene(const std::string& sceneName);
