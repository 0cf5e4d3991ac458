/*
 * Flips the stored vibration setting on a press; the picture is chosen from the setting at each
 * refresh, so no second copy of the state is kept here.
 */
#include "game/audio/VibratorButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/GGame.h"
#include "game/core/User.h"

void VibratorButton::Start() {
    Refresh();
    auto* button = GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Warning("VibratorButton on '", gameObject()->name(), "' has no Button to listen to");
        return;
    }
    // The listener is not removed when this component goes, so it checks its Ref before the call.
    eng::Ref<VibratorButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->ToggleVibrator();
    });
}

void VibratorButton::OnEnable() { Refresh(); }

void VibratorButton::ToggleVibrator() {
    auto& setting = GGame::Game::User()->VibratorEnable;
    setting.SetValue(!setting.Value());
    Refresh();
}

void VibratorButton::Refresh() {
    if (img) img->SetSprite(GGame::Game::User()->VibratorEnable.Value() ? onSprite : offSprite);
}
