#pragma once
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Plays nothing but keeps each sound's timing: a sound that does not loop ends once its
// clip's length of real time (the engine clock's) has passed; a looping one lasts until
// stopped. Headless runs and tests use it.
class SilentAudioBackend : public AudioBackend {
public:
    VoiceId Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    float Volume(VoiceId voice) const override;

private:
    struct Voice {
        double start;
        double length;
        bool loop;
        float volume;
    };
    bool Running(const Voice& v) const;
    void ForgetEnded();

    std::unordered_map<VoiceId, Voice> m_voices;
};

} // namespace eng
