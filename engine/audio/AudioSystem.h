#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class AudioSource;
class Engine;

// The audio state of one running engine: the master volume and the sources that have a
// sound going, so that a change of master volume reaches them. An engine system, so the
// next engine (each test makes one) starts again at master volume 1.
class AudioSystem {
public:
    explicit AudioSystem(Engine&) {}

    // The current engine's state, made if needed; null when no engine runs.
    static AudioSystem* Current();
    // The current engine's state only if it was made already.
    static AudioSystem* Existing();

    float masterVolume() const { return m_masterVolume; }
    void SetMasterVolume(float volume);
    void Track(AudioSource* source);
    // Stops every sound of this engine; used when the backend is replaced.
    void StopAll();

private:
    float m_masterVolume = 1;
    std::vector<Ref<AudioSource>> m_sounding;
};

} // namespace eng
