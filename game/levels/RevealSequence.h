#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/core/Level.h"

// The closing scene of the story levels whose picture changes to show the result: a
// short pause, the picture changes (`reveal`), a longer pause for the player to see it,
// then the right mark at `markAt` (the level's own place when unset) and the win reported
// to the game flow in the same step. Each level awaits it from its success routine, so it
// stops with the level object.
eng::Routine PlayReveal(Level& level, float firstWait, std::function<void()> reveal, float secondWait,
                        eng::Ref<eng::Transform> markAt);

// The waits of the reveal: most levels pause 0.3 s, then 0.9 s.
inline constexpr float RevealFirstWait = 0.3f;
inline constexpr float RevealSecondWait = 0.9f;

// The small changes a reveal is made of. A scene part the level asset left unset is an
// authoring fault: it is logged as an error naming the level and the field, and skipped.
void ShowSprite(const Level& level, const char* field, const eng::Ref<eng::SpriteRenderer>& renderer,
                const std::shared_ptr<eng::Sprite>& sprite);
void SetShown(const Level& level, const char* field, const eng::Ref<eng::GameObject>& go, bool shown);
