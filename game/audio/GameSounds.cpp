/*
 * Looks the audio manager up on each call instead of keeping it.
 */
#include "game/audio/GameSounds.h"

#include "game/audio/AudioManager.h"

void GameSounds::Play(const char* name) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound(name, 1.0f);
}
