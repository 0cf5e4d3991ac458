#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/skins/CarSkinInfo.h"

// One tile of the skin shop: the skin's icon (or the lock picture while it is locked), the
// frame of the current skin, the roulette highlight and the unlock burst. The shop fills the
// tile and listens to it; the tile's button is bound to OnClick.
class CarSkinItemUI : public eng::Behaviour {
public:
    eng::Ref<eng::Image> Icon;
    std::shared_ptr<eng::Sprite> UnlockSprite;
    eng::Ref<eng::GameObject> BgSelect;
    eng::Ref<eng::GameObject> BgRandoming;
    // The tile's record in the catalogue's list, which the catalogue builds once per run;
    // null until Setup.
    CarSkinInfo* Data = nullptr;
    std::function<void(CarSkinItemUI*)> onClick;
    eng::Ref<eng::Animator> Anim;

    // The burst stays hidden until the tile's skin is won.
    void Awake() override;

    void Setup(CarSkinInfo* data);
    void RefreshIcon();
    void SetSelect(bool selected);
    void SetRandoming(bool randoming);
    void PlayunlockAnim();
    void OnClick();

    bool IsUnlocked() const { return Data && Data->IsUnlock; }
    int SkinId() const { return Data ? Data->SkinId : 0; }

    static void Describe(eng::TypeBuilder<CarSkinItemUI>& t);
};
