#pragma once
#include <vector>

#include "game/core/GGame.h"
#include "game/core/IntAttrValue.h"
#include "game/core/IntListAttrValue.h"
#include "game/skins/CarSkinInfo.h"

// The catalogue of vehicle skins: the skin table's records in table order, which ones the
// player has unlocked and which one is current. Reached through GGame::Game::SkinManager();
// the game flow starts it once.
class SkinManager {
public:
    std::vector<CarSkinInfo> SkinList;
    IntAttrValue CurrentSkinId{"CurrentSkinId", 1};
    IntListAttrValue UnlockedSkin{"UnlockedSkin", ""};
    IntAttrValue CurrentParking{"CurrentParking", 0};

    // Reads "Table/skin.0.json" and the stored unlocks and current skin.
    void Init();
    void UnlockSkin(int skinId);
    CarSkinInfo* GetSkinInfo(int id);
    CarSkinInfo* GetCurrSkinInfo() { return GetSkinInfo(CurrentSkinId.Value()); }
    bool HasVideoRewardSkin() const;
    bool HasChestRewardSkin() const { return HasVideoRewardSkin(); }
    // A uniformly random locked record; the caller checks HasVideoRewardSkin first.
    CarSkinInfo* GetRandVideoRewardSkin();
    CarSkinInfo* GetRandChestRewardSkin() { return GetRandVideoRewardSkin(); }

private:
    friend class GGame::Singleton<SkinManager>;
    SkinManager() = default;
};
