/*
 * Keeps the master volume and the user's stored sound flag together: Apply copies flag to volume,
 * and Toggle changes both.
 */
#include "game/audio/SoundSwitch.h"

#include "engine/audio/AudioListener.h"
#include "game/core/GGame.h"
#include "game/core/User.h"

bool SoundSwitch::Enabled() { return GGame::Game::User()->SoundEnable.Value(); }

bool SoundSwitch::Apply() {
    bool on = Enabled();
    eng::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    return on;
}

void SoundSwitch::Toggle() {
    float volume = eng::AudioListener::volume();
    // Exact comparison works because Apply and Toggle write exactly 0 or 1.
    if (volume == 0.0f) {
        eng::AudioListener::SetVolume(1);
        GGame::Game::User()->SoundEnable.SetValue(true);
    } else if (volume == 1.0f) {
        eng::AudioListener::SetVolume(0);
        GGame::Game::User()->SoundEnable.SetValue(false);
    }
}
