#include "game/skins/SkinManager.h"

// (being built)
void SkinManager::Init() {}
void SkinManager::UnlockSkin(int) {}
CarSkinInfo* SkinManager::GetSkinInfo(int) { return nullptr; }
bool SkinManager::HasVideoRewardSkin() const { return false; }
CarSkinInfo* SkinManager::GetRandVideoRewardSkin() { return nullptr; }
