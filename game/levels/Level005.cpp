#include "game/levels/Level005.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

void Level005::OnDrop(eng::Ref<eng::Transform>) {
    auto* sun = Sun ? Sun->gameObject()->GetComponent<eng::Renderer>() : nullptr;
    if (!sun || sun->isVisible()) return;
    // Each drop out of sight darkens anew; the first darkening to end wins, Succ runs once.
    eng::Tweens::ColorTo(Sky.Get(), DarkColor, DarkenDura).SetLink(gameObject()).OnComplete([this] { Nightfall(); });
}

void Level005::Nightfall() {
    m_dark = true;
    if (Owl) Owl->SetSprite(OwlAwake);
    Succ();
}

void Level005::OnClick(eng::Ref<eng::Transform>) {
    if (IsSucc()) return;
    ShowWrongTip();
}

eng::Routine Level005::OnSucc() {
    co_await Level::OnSucc();
    co_await eng::WaitSeconds(HideSkyDelay);
    if (Sky) Sky->gameObject()->SetActive(false);
}
