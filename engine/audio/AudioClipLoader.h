#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// The Resources loader for clips: ".wav" through SDL_LoadWAV in any encoding SDL reads,
// ".ogg" through SDL_mixer when the mixer backend is active. Throws std::runtime_error
// with the reason when the file cannot be decoded; Resources logs it and returns null.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& file, const std::string& assetPath);

} // namespace eng
