/*
 * Draws one shop tile from a CarSkinInfo record it points to but does not own. Setup stores the
 * pointer and resets icon, frame and highlight; RefreshIcon reads the record's unlock flag afresh,
 * so an unlock shows once it is called again. Presses go out through onClick, and the tile itself
 * changes neither the current skin nor the unlocks.
 */
#include "game/skins/CarSkinItemUI.h"

#include "engine/assets/AssetField.h"
#include "engine/core/Log.h"
#include "game/core/GGame.h"
#include "game/skins/SkinManager.h"

void CarSkinItemUI::Describe(eng::TypeBuilder<CarSkinItemUI>& t) {
    t.Base<eng::Behaviour>()
        .Field("Icon", &CarSkinItemUI::Icon)
        .Field("UnlockSprite", &CarSkinItemUI::UnlockSprite)
        .Field("BgSelect", &CarSkinItemUI::BgSelect)
        .Field("BgRandoming", &CarSkinItemUI::BgRandoming)
        .Field("Anim", &CarSkinItemUI::Anim)
        .Method("OnClick", &CarSkinItemUI::OnClick)
        .Method("PlayunlockAnim", &CarSkinItemUI::PlayunlockAnim);
}

void CarSkinItemUI::Awake() {
    if (eng::Animator* anim = Anim.Get()) anim->gameObject()->SetActive(false);
}

// Null data is allowed: the tile then shows the locked picture, without a frame.
void CarSkinItemUI::Setup(CarSkinInfo* data) {
    Data = data;
    RefreshIcon();
    SetSelect(data && data->SkinId == GGame::Game::SkinManager()->CurrentSkinId.Value());
    SetRandoming(false);
}

void CarSkinItemUI::RefreshIcon() {
    eng::Image* icon = Icon.Get();
    if (!icon) return;
    // Past this check Data cannot be null, because IsUnlocked requires it. UnlockSprite is the
    // picture for the locked state.
    if (!IsUnlocked()) {
        icon->SetSprite(UnlockSprite);
        return;
    }
    // A missing icon is logged by the resource loader; the tile keeps the picture it had
    // rather than turning into a blank square.
    if (auto sprite = Data->GetIconprite()) icon->SetSprite(std::move(sprite));
}

void CarSkinItemUI::SetSelect(bool selected) {
    if (eng::GameObject* frame = BgSelect.Get()) frame->SetActive(selected);
}

void CarSkinItemUI::SetRandoming(bool randoming) {
    if (eng::GameObject* highlight = BgRandoming.Get()) highlight->SetActive(randoming);
}

void CarSkinItemUI::PlayunlockAnim() {
    eng::Animator* anim = Anim.Get();
    if (!anim) return;
    // Awake left this object inactive, so it is switched on before the animation is played.
    anim->gameObject()->SetActive(true);
    anim->Play("Play", 0, 0);
}

void CarSkinItemUI::OnClick() {
    if (onClick) onClick(this);
}
