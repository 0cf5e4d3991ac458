/*
 * Keeps a table of voices with a start time and a length, and works out from the clock whether
 * each still runs. Nothing ticks the voices: an ended one just starts to report as not playing,
 * with volume 0, and its entry stays until a later Play or Stop removes it.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace eng {
namespace {

// Without an engine the time stands still at 0.
double Now() { return Engine::Exists() ? Engine::Get().time().realtime : 0.0; }

} // namespace

VoiceId SilentAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
    ForgetEnded();
    VoiceId id = NextVoiceId();
    // 22050 samples at 44100 Hz give 0.5 seconds; a frequency of 0 counts as 1 to avoid dividing
    // by zero.
    m_voices[id] = {Now(), static_cast<double>(clip.samples()) / std::max(clip.frequency(), 1), loop, volume};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) { m_voices.erase(voice); }

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = volume;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && Running(it->second);
}

float SilentAudioBackend::Volume(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && Running(it->second) ? it->second.volume : 0.0f;
}

bool SilentAudioBackend::Running(const Voice& v) const { return v.loop || Now() - v.start < v.length; }

// Sounds that ended on their own are never stopped by anyone, so they are dropped here.
void SilentAudioBackend::ForgetEnded() {
    std::erase_if(m_voices, [this](const auto& entry) { return !Running(entry.second); });
}

} // namespace eng
