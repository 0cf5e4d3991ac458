#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/reflect/TypeRegistry.h"

// Swaps a picture between its default and its solved look; scenes bind SetSucc to a
// level's onSucc and SetDefault wherever the look must go back.
class ItemState : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    std::shared_ptr<eng::Sprite> Default;
    std::shared_ptr<eng::Sprite> Succ;

    void SetDefault() { Show(Default); }
    void SetSucc() { Show(Succ); }

    static void Describe(eng::TypeBuilder<ItemState>& t) {
        t.Base<eng::Behaviour>()
            .Field("spriteRenderer", &ItemState::spriteRenderer)
            .Field("Default", &ItemState::Default)
            .Field("Succ", &ItemState::Succ)
            .Method("SetDefault", &ItemState::SetDefault)
            .Method("SetSucc", &ItemState::SetSucc);
    }

private:
    void Show(const std::shared_ptr<eng::Sprite>& sprite);
};
