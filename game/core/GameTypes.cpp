/*
 * Fills the type registry and the asset loaders in one pass: engine types first, then the shared
 * text and table loaders, then the game's own components and the groups that register themselves.
 * Scenes and prefabs find a component by the string registered here, so this has to run before the
 * first of them is read. A new component needs an entry here or in its group's function.
 */
#include "game/core/GameTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "engine/tween/TweenTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/analytics/AnalyticsTypes.h"
#include "game/audio/AudioManager.h"
#include "engine/assets/TextAsset.h"
#include "game/assist/AssistTypes.h"
#include "game/audio/SettingsTypes.h"
#include "game/core/GamePlay.h"
#include "game/core/GameTable.h"
#include "game/core/Launch.h"
#include "game/core/Level.h"
#include "game/core/LevelBackground.h"
#include "game/core/RightTip.h"
#include "game/core/SingleLevelHost.h"
#include "game/levels/LevelTypes.h"
#include "game/mechanics/MechanicsTypes.h"
#include "game/support/AutoDesactive.h"
#include "game/skins/SkinsTypes.h"
#include "game/support/SupportTypes.h"
#include "game/support/TextUtilities.h"
#include "game/ui/ScreenTypes.h"

void RegisterGameTypes() {
    eng::RegisterCoreTypes();
    eng::RegisterAudioTypes();
    eng::RegisterInputTypes();
    eng::RegisterRenderTypes();
    eng::RegisterUiTypes();
    eng::RegisterPhysicsTypes();
    eng::RegisterAnimTypes();
    eng::RegisterTweenTypes();
    // Interface labels break their lines as the level titles do: Chinese and Japanese between any
    // two characters, never before closing nor after opening punctuation.
    eng::Text::SetLineBreaker([](std::string_view text, float maxWidth, const std::function<float(const std::string&)>& width) {
        // The lambda captures nothing, so it can be kept after this function returns. The label
        // supplies the measuring function and its width limit, and the breaking rules stay in one
        // place for labels and titles.
        return TextUtilities::BreakLines(text, maxWidth, width);
    });
    eng::TextAsset::RegisterLoader();
    // Also registers the row type that the table's list is read with, which is why no separate
    // entry for it appears below.
    GameTable::RegisterLevelTableLoader();
    // The string is the name used in scene and prefab data. Renaming a class is harmless while its
    // string stays, but changing the string breaks the data that uses it.
    eng::TypeRegistry::Register<Launch>("Launch");
    eng::TypeRegistry::Register<GamePlay>("GamePlay");
    eng::TypeRegistry::Register<AudioManager>("AudioManager");
    eng::TypeRegistry::Register<AutoDesactive>("AutoDesactive");
    eng::TypeRegistry::Register<Level>("Level");
    eng::TypeRegistry::Register<RightTip>("RightTip");
    eng::TypeRegistry::Register<SingleLevelHost>("SingleLevelHost");
    eng::TypeRegistry::Register<LevelBackground>("LevelBackground");
    RegisterMechanicsTypes();
    RegisterLevelTypes();
    RegisterSupportTypes();
    RegisterAnalyticsTypes();
    RegisterAdsTypes();
    RegisterScreenTypes();
    RegisterAssistTypes();
    RegisterSettingsTypes();
    RegisterSkinsTypes();
}
