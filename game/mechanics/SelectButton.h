#pragma once
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/ClickEvent2d.h"

// A tool button of the erase-and-draw levels. A press reports like any ClickEvent2d (the
// level binds onClick to its OnClickButton with the button as argument); the level tints
// the selected tool's button through SetSelect.
class SelectButton : public ClickEvent2d {
public:
    eng::Color SelectColor = eng::Color::White();
    bool IsSelect = false;
    eng::Ref<eng::SpriteRenderer> Button;

    // Tinted SelectColor while selected, plain white otherwise.
    void SetSelect(bool sel);

    static void Describe(eng::TypeBuilder<SelectButton>& t) {
        t.Base<ClickEvent2d>()
            .Field("SelectColor", &SelectButton::SelectColor)
            .Field("IsSelect", &SelectButton::IsSelect)
            .Field("Button", &SelectButton::Button)
            .Method("SetSelect", &SelectButton::SetSelect);
    }
};
