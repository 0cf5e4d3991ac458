#pragma once
#include <cstdint>

namespace eng {

class AudioClip;

// Identifies one playback started by a backend; 0 means none. Ids are never reused, so a
// stale id of a finished sound cannot reach a newer one.
using VoiceId = uint64_t;

// Where sources send their clips. The SDL_mixer backend plays them; the silent one only
// keeps time. Volumes are final: the source has applied the master volume already.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // 0 when the clip cannot be played.
    virtual VoiceId Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // The volume a playing voice is heard at; 0 once it ended.
    virtual float Volume(VoiceId voice) const = 0;

protected:
    // Shared by all backends: a source still holding an id from the backend before a
    // switch must not find someone else's sound under it.
    static VoiceId NextVoiceId();
};

} // namespace eng
