/*
 * Makes the settings, sound and vibration components known to the engine's type registry under
 * fixed names.
 */
#include "game/audio/SettingsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/audio/SettingScreen.h"
#include "game/audio/SoundButton.h"
#include "game/audio/VibratorAndroid.h"
#include "game/audio/VibratorButton.h"
#include "game/audio/VolumeButtons.h"
#include "game/audio/VolumeText.h"

void RegisterSettingsTypes() {
    // The two base screens are registered ahead of SettingScreen, whose Describe names
    // UISingletonScreen<SettingScreen> as its base. The names are plain strings, so renaming a
    // class does not change them.
    eng::TypeRegistry::Register<UIScreen>("UIScreen");
    eng::TypeRegistry::Register<UISingletonScreen<SettingScreen>>("UISingletonScreen<SettingScreen>");
    eng::TypeRegistry::Register<SettingScreen>("SettingScreen");
    eng::TypeRegistry::Register<SoundButton>("SoundButton");
    eng::TypeRegistry::Register<VibratorAndroid>("VibratorAndroid");
    eng::TypeRegistry::Register<VibratorButton>("VibratorButton");
    eng::TypeRegistry::Register<VolumeButtons>("VolumeButtons");
    eng::TypeRegistry::Register<VolumeText>("VolumeText");
}
