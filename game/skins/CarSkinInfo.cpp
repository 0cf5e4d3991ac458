/*
 * Loads a skin's icon and vehicle prefab on request, building each resource path from the record's
 * fields.
 */
#include "game/skins/CarSkinInfo.h"

#include "engine/assets/Resources.h"

std::shared_ptr<eng::Sprite> CarSkinInfo::GetIconprite() const { return eng::Resources::Load<eng::Sprite>("CarSkinIcon/" + Icon); }

std::shared_ptr<eng::Prefab> CarSkinInfo::GetPrefab() const { return eng::Resources::Load<eng::Prefab>("cars/" + Prefab); }
