/*
 * Places the wrong mark that closes a drop's reaction scene.
 */
#include "game/levels/ReactionLevel.h"

#include "engine/core/Transform.h"

void ReactionLevel::OnFail() { ShowWrongTip(RightPos ? RightPos->position() : transform()->position()); }
