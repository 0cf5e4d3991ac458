/*
 * Takes over the decoded samples by move and lists the extensions in search order, so .wav wins
 * over .ogg.
 */
#include "engine/audio/AudioClip.h"

namespace eng {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : m_name(std::move(name)), m_channels(channels), m_frequency(frequency), m_data(std::move(samples)) {}

const std::vector<std::string>& AudioClip::FileExtensions() {
    static const std::vector<std::string> extensions{".wav", ".ogg"};
    return extensions;
}

} // namespace eng
