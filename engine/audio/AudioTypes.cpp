/*
 * Makes AudioSource known to the type registry by name and lets Resources load AudioClip through
 * LoadAudioClip.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void RegisterAudioTypes() {
    TypeRegistry::Register<AudioSource>("AudioSource");
    Resources::RegisterLoader<AudioClip>(AudioClip::FileExtensions(), LoadAudioClip);
}

} // namespace eng
