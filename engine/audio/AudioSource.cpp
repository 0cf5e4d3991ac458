/*
 * Drives one backend voice per source. Play ends the earlier voice, starts a new one and registers
 * the source with AudioSystem, which later calls ApplyVolume or Stop on it. A nonzero m_voice can
 * outlast its sound, so isPlaying asks the backend, while time is worked out from the engine's
 * clock.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
double Now() { return Engine::Exists() ? Engine::Get().time().realtime : 0.0; }
} // namespace

// Destruction normally passes through OnDisable; this covers a source freed without it.
AudioSource::~AudioSource() {
    if (m_voice) Audio::Backend().Stop(m_voice);
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && !m_playedOnAwake) {
        m_playedOnAwake = true;
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    // Stops while m_clip still holds the old clip, whose samples the voice may be using.
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == m_volume) return;
    m_volume = volume;
    ApplyVolume();
}

void AudioSource::Play() {
    Stop();
    if (!m_clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source ('", name(), "')");
        return;
    }
    m_voice = Audio::Backend().Play(*m_clip, m_loop, EffectiveVolume());
    // Kept per voice: SetLoop may change m_loop during playback, and time() must follow how this
    // sound was started.
    m_voiceLoops = m_loop;
    m_startRealtime = Now();
    if (!m_voice) return;
    if (AudioSystem* system = AudioSystem::Current()) system->Track(this);
}

void AudioSource::Stop() {
    if (!m_voice) return;
    Audio::Backend().Stop(m_voice);
    // Cleared so that a second Stop, or the destructor, does nothing.
    m_voice = 0;
}

bool AudioSource::isPlaying() const { return m_voice && Audio::Backend().IsPlaying(m_voice); }

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    double elapsed = std::max(Now() - m_startRealtime, 0.0);
    double length = m_clip ? m_clip->length() : 0.0;
    if (length <= 0) return 0;
    // For a 2 second clip after 5 seconds, a loop is at 1 and a single play is held at 2.
    return static_cast<float>(m_voiceLoops ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

float AudioSource::outputVolume() const { return m_voice ? Audio::Backend().Volume(m_voice) : 0.0f; }

void AudioSource::ApplyVolume() {
    if (m_voice) Audio::Backend().SetVolume(m_voice, EffectiveVolume());
}

float AudioSource::EffectiveVolume() const { return m_volume * AudioListener::volume(); }

} // namespace eng
