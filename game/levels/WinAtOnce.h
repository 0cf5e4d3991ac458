#pragma once
#include "engine/core/Vector.h"
#include "game/core/Level.h"

// The win of the story levels that skip the base's success routine: the right mark where
// the answer was found, the level's onSucc for the picture's reactions (a face that smiles,
// a swatted mosquito), and the win reported to the game flow in the same frame. IsSucc
// stays false: the game flow leaving its play state is what ends these levels.
void WinAtOnce(Level& level, eng::Vector3 rightMarkAt);
