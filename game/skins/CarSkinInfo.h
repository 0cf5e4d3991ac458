#pragma once
#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/render/Sprite.h"

// One vehicle skin of the catalogue, as the skin table describes it. IsUnlock is worked out
// at start-up from the stored unlocks and set by unlocking; it is not stored itself.
class CarSkinInfo {
public:
    int SkinId = 0;
    std::string Prefab;
    std::string Path;
    std::string Icon;
    bool Invaild = false;
    bool IsUnlock = false;

    // "CarSkinIcon/<Icon>", or null when there is no such picture.
    std::shared_ptr<eng::Sprite> GetIconprite() const;
    // "cars/<Prefab>", or null.
    std::shared_ptr<eng::Prefab> GetPrefab() const;
    void Init() {}
};
