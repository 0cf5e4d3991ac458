#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace eng {

// Registers the sprite loaders with Resources (the path forms are listed in Sprite.h).
// Called by RegisterRenderTypes; idempotent.
void RegisterSpriteLoaders();

// The loaders themselves, for code that has a file outside the assets folder. Null (and a
// logged error) on failure.
std::shared_ptr<Sprite> LoadSpriteFile(const std::string& file);
std::shared_ptr<Sprite> MakeEmojiSprite(const std::string& utf8);
std::shared_ptr<Sprite> MakeShapeSprite(const std::string& name);

} // namespace eng
