#pragma once

// The game's short sounds, clips of the resource folder "AudioClip" (made by
// tools/gen_sounds.cpp), and the moments that play them.
namespace GameSounds {

// Any button of the interface is tapped (AudioManager::PlayButtonSound).
inline constexpr const char* Tap = "按钮";
// A level shows the wrong mark.
inline constexpr const char* WrongMark = "wrong_mark";
// The hint popup opens.
inline constexpr const char* HintOpen = "hint_open";
// The coins of a first pass land in the counter.
inline constexpr const char* CoinLand = "coin_land";
// The success celebration.
inline constexpr const char* LevelComplete = "level_complete";

// Plays `name` once at full volume through AudioManager::Instance; nothing when the scene has
// no audio manager (single-level scenes and tests without one).
void Play(const char* name);

} // namespace GameSounds
