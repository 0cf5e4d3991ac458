#pragma once
#include "engine/core/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "game/mechanics/Clickable2d.h"

// An answer button in the world. A press while play is on reports the button (the level
// judges it and sets IsRight), lights the background, and ResetBgTime later the light
// stays if the answer was right or goes back to the default colour if it was wrong.
class OptionButton : public Clickable2d {
public:
    eng::Ref<eng::SpriteRenderer> Bg;
    eng::Color DefaultBgColor = eng::Color::White();
    eng::Color SelectBgColor = eng::Color::White();
    bool IsRight = false;
    float ResetBgTime = 0.2f;

    void OnPointerDown(const eng::PointerEventData& data) override;

    static void Describe(eng::TypeBuilder<OptionButton>& t) {
        t.Base<Clickable2d>()
            .Field("Bg", &OptionButton::Bg)
            .Field("DefaultBgColor", &OptionButton::DefaultBgColor)
            .Field("SelectBgColor", &OptionButton::SelectBgColor)
            .Field("IsRight", &OptionButton::IsRight)
            .Field("ResetBgTime", &OptionButton::ResetBgTime);
    }

private:
    void SetBg(eng::Color c);
    // One per press, so quick presses each get their own reset.
    eng::Routine ResetBg();
};
