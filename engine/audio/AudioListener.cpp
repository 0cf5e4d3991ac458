/*
 * Passes the master volume to the engine's AudioSystem: reading never creates that system, setting
 * may.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace eng {

float AudioListener::volume() {
    AudioSystem* system = AudioSystem::Existing();
    return system ? system->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem* system = AudioSystem::Current();
    // An unchanged value spares the pass over sounding sources.
    if (!system || system->masterVolume() == volume) return;
    system->SetMasterVolume(volume);
}

} // namespace eng
