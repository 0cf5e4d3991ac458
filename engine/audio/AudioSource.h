#pragma once
#include <memory>

#include "engine/assets/AssetField.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

// Plays one clip at a time through the chosen backend, at its own volume times the
// master volume (AudioListener). A source plays only while it is active and enabled:
// disabling or deactivating it stops the sound.
class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_volume; }
    // Clamped to 0..1; a playing sound changes at once.
    void SetVolume(float volume);
    // Takes effect at the next Play.
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    // Plays the clip the first time the source is enabled; a source enabled again later
    // (a pooled player taken back into use) does not replay its old clip.
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

    // Starts the clip from its beginning, stopping what this source was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip while playing (wrapped for a loop), 0 otherwise.
    float time() const;
    // The level the sound is heard at now: volume × master while playing, 0 otherwise.
    float outputVolume() const;

    // Called by the master volume when it changes.
    void ApplyVolume();

    static void Describe(TypeBuilder<AudioSource>& t) {
        t.Base<Behaviour>()
            .Property<std::shared_ptr<AudioClip>>("clip", &AudioSource::clip, &AudioSource::SetClip)
            .Property<float>("volume", &AudioSource::volume, &AudioSource::SetVolume)
            .Property<bool>("loop", &AudioSource::loop, &AudioSource::SetLoop)
            .Property<bool>("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
            .Method("Play", &AudioSource::Play)
            .Method("Stop", &AudioSource::Stop);
    }

private:
    float EffectiveVolume() const;

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_playedOnAwake = false;
    VoiceId m_voice = 0;
    bool m_voiceLoops = false;
    double m_startRealtime = 0;
};

} // namespace eng
