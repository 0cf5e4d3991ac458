#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PcmConvert.h"

namespace eng {

// Plays clips on SDL_mixer channels, one channel per sound, adding channels when every
// one is busy. Owns the SDL audio subsystem and the mixer device while it exists.
class MixerAudioBackend : public AudioBackend {
public:
    // Null, with the reason in `error`, when SDL audio or the device cannot be opened.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
    ~MixerAudioBackend() override;

    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    float Volume(VoiceId voice) const override;

    // Decodes a file in any format SDL_mixer reads (Ogg Vorbis among them) into 16-bit
    // samples in the device's layout. Needs an open device; false with `error` otherwise.
    static bool Decode(const std::string& file, std::vector<int16_t>& samples, int& channels, int& frequency, std::string& error);

private:
    explicit MixerAudioBackend(PcmFormat device) : m_device(device) {}
    struct Voice {
        int channel;
        float volume;
    };
    // The voice a channel was last given to; channels outlive the sounds they play.
    bool Owns(VoiceId voice, const Voice*& out) const;
    int FreeChannel();

    PcmFormat m_device;
    std::unordered_map<VoiceId, Voice> m_voices;
    std::vector<VoiceId> m_channelOwner;
};

} // namespace eng
