#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace eng {

// A decoded sound: 16-bit samples, interleaved by channel, at the file's own rate and
// channel count. Each backend converts to its device format when it first plays the clip.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

    // The file stem: "AudioClip/page_slide.wav" is "page_slide".
    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    // Sample frames, one value per channel each.
    int samples() const { return m_channels > 0 ? static_cast<int>(m_data.size()) / m_channels : 0; }
    float length() const { return m_frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(m_frequency) : 0.0f; }
    const std::vector<int16_t>& data() const { return m_data; }

    // The extensions Resources tries for a clip path written without one.
    static const std::vector<std::string>& FileExtensions();

    // The device-format copy a backend made of this clip, kept with the clip so that it is
    // built once and freed with it. Opaque here so that no SDL type reaches this header.
    const std::shared_ptr<void>& NativeData() const { return m_native; }
    void SetNativeData(std::shared_ptr<void> data) const { m_native = std::move(data); }

private:
    std::string m_name;
    int m_channels;
    int m_frequency;
    std::vector<int16_t> m_data;
    mutable std::shared_ptr<void> m_native;
};

} // namespace eng
