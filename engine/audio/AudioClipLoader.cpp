/*
 * Decodes a sound file into 16-bit samples in native byte order. A ".wav" file is read by SDL and
 * keeps its own rate and channel count; other extensions go to the mixer's decoder, which needs
 * the open device. Both routes report failure by throwing.
 */
#include "engine/audio/AudioClipLoader.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/PcmConvert.h"

namespace eng {
namespace {

// Copies the raw bytes into 16-bit units; an odd last byte is dropped, so 5 bytes give 2 samples.
std::vector<int16_t> ToSamples(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string name) {
    SDL_AudioSpec layout;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &layout, &buffer, &length)) throw std::runtime_error(SDL_GetError());
    PcmFormat from{layout.format, layout.channels, layout.freq};
    // Rate and channels match the source, so just the sample encoding changes.
    PcmFormat to{AUDIO_S16SYS, layout.channels, layout.freq};
    std::vector<uint8_t> bytes;
    std::string error;
    bool ok = ConvertPcm(buffer, length, from, to, bytes, error);
    // Freed before the result is checked, so a failed conversion does not leak the buffer.
    SDL_FreeWAV(buffer);
    if (!ok) throw std::runtime_error(error);
    return std::make_shared<AudioClip>(std::move(name), layout.channels, layout.freq, ToSamples(bytes));
}

std::shared_ptr<AudioClip> LoadThroughMixer(const std::string& file, std::string name) {
    if (!Audio::IsMixerActive()) throw std::runtime_error("this format needs the SDL_mixer backend, which is not in use");
    std::vector<int16_t> samples;
    int channels = 0, frequency = 0;
    std::string error;
    if (!MixerAudioBackend::Decode(file, samples, channels, frequency, error)) throw std::runtime_error(error);
    // Channels and frequency are the device's here, since Decode returns samples in that layout.
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

} // namespace

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& file, const std::string&) {
    std::filesystem::path path(file);
    std::string name = path.stem().string();
    if (path.extension() == ".wav") return LoadWav(file, std::move(name));
    return LoadThroughMixer(file, std::move(name));
}

} // namespace eng
