/*
 * Keeps the one backend that sources play through, silent at first, and swaps it on request.
 * UseMixer opens the device before touching the current backend, so a failure leaves that one in
 * place.
 */
#include "engine/audio/Audio.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

struct BackendSlot {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    bool mixer = false;
};

BackendSlot& Slot() {
    static BackendSlot slot;
    return slot;
}

// Sources hold voice ids of the backend that started them; those mean nothing to the next.
void Replace(std::unique_ptr<AudioBackend> next, bool mixer) {
    // Must run while the old backend is still in the slot, because AudioSource::Stop reaches its
    // voice through Audio::Backend().
    if (AudioSystem* system = AudioSystem::Existing()) system->StopAll();
    BackendSlot& slot = Slot();
    slot.backend.reset();
    slot.backend = std::move(next);
    slot.mixer = mixer;
}

} // namespace

bool Audio::UseMixer() {
    // A repeated call keeps the open device and the sounds playing on it.
    if (Slot().mixer) return true;
    std::string error;
    auto mixer = MixerAudioBackend::Open(error);
    if (!mixer) {
        Log::Warning("Audio: no sound device (", error, "); sounds play silently");
        return false;
    }
    Replace(std::move(mixer), true);
    return true;
}

void Audio::UseSilent() {
    if (!Slot().mixer) return;
    Replace(std::make_unique<SilentAudioBackend>(), false);
}

bool Audio::IsMixerActive() { return Slot().mixer; }

AudioBackend& Audio::Backend() { return *Slot().backend; }

} // namespace eng
