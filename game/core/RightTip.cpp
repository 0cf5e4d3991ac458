/*
 * Waits StayTime, fades one sprite of the mark to transparent, then destroys the whole object when
 * the tween completes.
 */
#include "game/core/RightTip.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void RightTip::Start() {
    auto* sprite = GetComponentInChildren<eng::SpriteRenderer>(true);
    eng::Ref<eng::GameObject> self(gameObject());
    auto remove = [self] {
        if (self) eng::Destroy(self.Get());
    };
    // With no sprite to fade, the object still goes after the same total time, 0.5 by default.
    if (!sprite) {
        eng::Destroy(gameObject(), StayTime + DisappearDura);
        return;
    }
    eng::Tweens::Fade(sprite, 0.0f, DisappearDura).SetDelay(StayTime).SetEase(eng::Ease::Linear).OnComplete(remove);
}
