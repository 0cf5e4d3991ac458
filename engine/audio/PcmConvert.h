#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

namespace eng {

// The layout of a block of PCM data as SDL describes it.
struct PcmFormat {
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 1;
    int frequency = 44100;
    bool operator==(const PcmFormat&) const = default;
};

// Converts PCM bytes from one layout to another through SDL_AudioCVT. Returns false and
// fills `error` when SDL cannot convert between the two.
bool ConvertPcm(const void* data, size_t bytes, PcmFormat from, PcmFormat to, std::vector<uint8_t>& out, std::string& error);

} // namespace eng
