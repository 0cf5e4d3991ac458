/*
 * Enters the skin popup, the shop, its tiles, the coin display and the curve types in the type
 * registry under fixed names.
 */
#include "game/skins/SkinsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/skins/AnimationCurve.h"
#include "game/skins/CarSkinItemUI.h"
#include "game/skins/CoinUI.h"
#include "game/skins/ShopScreen.h"
#include "game/skins/SkinReward.h"

void RegisterSkinsTypes() {
    // SkinReward's description names this template instance as its base, so it gets an entry of
    // its own.
    eng::TypeRegistry::Register<UISingletonScreen<SkinReward>>("UISingletonScreen<SkinReward>");
    eng::TypeRegistry::Register<SkinReward>("SkinReward");
    eng::TypeRegistry::Register<Keyframe>("Keyframe");
    eng::TypeRegistry::Register<AnimationCurve>("AnimationCurve");
    eng::TypeRegistry::Register<CarSkinItemUI>("CarSkinItemUI");
    eng::TypeRegistry::Register<CoinUI>("CoinUI");
    eng::TypeRegistry::Register<ShopScreen>("ShopScreen");
}
