/*
 * Both looks pass through one swap, which logs and leaves the picture as it is when no renderer is
 * bound.
 */
#include "game/mechanics/ItemState.h"

#include "engine/core/Log.h"

void ItemState::Show(const std::shared_ptr<eng::Sprite>& sprite) {
    if (!spriteRenderer) {
        eng::Log::Error("ItemState on '", name(), "' has no sprite renderer to change");
        return;
    }
    spriteRenderer->SetSprite(sprite);
}
