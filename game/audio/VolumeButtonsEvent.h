#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Event.h"
#include "game/audio/VolumeButtonsEventType.h"

class VolumeButtons;

// A hardware volume key report: the kind of key and the component that received it.
// Listeners are bound in the scene (a level, a VolumeText).
using VolumeButtonsEvent = eng::Event<VolumeButtonsEventType, eng::Ref<VolumeButtons>>;
