/*
 * Tracks the sources that have a sound going and passes volume changes and stops on to them. Ended
 * entries are pruned in SetMasterVolume and Track, so the list may hold stale ones in between.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace eng {

AudioSystem* AudioSystem::Existing() { return Engine::Exists() ? Engine::Get().FindSystem<AudioSystem>() : nullptr; }

AudioSystem* AudioSystem::Current() { return Engine::Exists() ? &Engine::Get().GetSystem<AudioSystem>() : nullptr; }

void AudioSystem::SetMasterVolume(float volume) {
    // Stored first, because ApplyVolume reads it back through AudioListener.
    m_masterVolume = volume;
    std::erase_if(m_sounding, [](const Ref<AudioSource>& s) { return !s || !s->isPlaying(); });
    for (auto& source : m_sounding) source->ApplyVolume();
}

void AudioSystem::Track(AudioSource* source) {
    std::erase_if(m_sounding, [](const Ref<AudioSource>& s) { return !s || !s->isPlaying(); });
    // A source that restarts its clip may still be listed.
    if (std::none_of(m_sounding.begin(), m_sounding.end(), [source](auto& s) { return s.Get() == source; }))
        m_sounding.emplace_back(source);
}

void AudioSystem::StopAll() {
    // Iterates over a local list, so changes to m_sounding during the loop cannot disturb it.
    auto sounding = std::move(m_sounding);
    m_sounding.clear();
    for (auto& source : sounding)
        if (source) source->Stop();
}

} // namespace eng
