/*
 * Fills the engine's type and enum tables in one call: first the engine's own interface, animation
 * and tween types, then the names of one enum, then the support components. A new support
 * component needs its include and a Register line here before it can be looked up by name.
 */
#include "game/support/SupportTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/reflect/EnumTable.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/audio/VolumeButtonsEventType.h"
#include "game/support/AlignToView.h"
#include "game/support/AnimStartRandom.h"
#include "game/support/AnimationEvent.h"
#include "game/support/AutoDesactive.h"
#include "game/support/AutoDestroy.h"
#include "game/support/Blink.h"
#include "game/support/CameraShake.h"
#include "game/support/FitInParent.h"
#include "game/support/MultiImageButton.h"
#include "game/support/ParticleModify.h"
#include "game/support/UIRectLayout.h"

void RegisterSupportTypes() {
    eng::RegisterUiTypes();
    eng::RegisterAnimTypes();
    eng::RegisterTweenTypes();
    // Each string is written out separately from its enumerator, so renaming one does not rename
    // the other.
    eng::EnumTable<VolumeButtonsEventType>::Set({{"VolumeDown", VolumeButtonsEventType::VolumeDown},
                                                 {"VolumeMute", VolumeButtonsEventType::VolumeMute},
                                                 {"VolumeUp", VolumeButtonsEventType::VolumeUp}});

    // Scenes refer to a component by the string, not by the C++ class. If a class is renamed, keep
    // its string, or scenes that use the old name no longer match.
    eng::TypeRegistry::Register<AnimationEvent>("AnimationEvent");
    eng::TypeRegistry::Register<AutoDesactive>("AutoDesactive");
    eng::TypeRegistry::Register<AutoDestroy>("AutoDestroy");
    eng::TypeRegistry::Register<AnimStartRandom>("AnimStartRandom");
    eng::TypeRegistry::Register<MultiImageButton>("MultiImageButton");
    eng::TypeRegistry::Register<CameraShake>("CameraShake");
    eng::TypeRegistry::Register<Blink>("Blink");
    eng::TypeRegistry::Register<AlignToView>("AlignToView");
    eng::TypeRegistry::Register<ParticleModify>("ParticleModify");
    eng::TypeRegistry::Register<UIRectLayout>("UIRectLayout");
    eng::TypeRegistry::Register<FitInParent>("FitInParent");
}
