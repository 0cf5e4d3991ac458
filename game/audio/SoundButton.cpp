/*
 * Connects a button's click to SoundSwitch and shows the resulting flag as a picture, setting the
 * master volume from the flag on start and on each enable.
 */
#include "game/audio/SoundButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundSwitch.h"

void SoundButton::Start() {
    Refresh();
    auto* button = GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Warning("SoundButton on '", gameObject()->name(), "' has no Button to listen to");
        return;
    }
    // The listener holds a Ref instead of a bare this, so a click after this component is
    // destroyed does nothing.
    eng::Ref<SoundButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->ToggleSound();
    });
}

void SoundButton::OnEnable() { Refresh(); }

void SoundButton::ToggleSound() {
    SoundSwitch::Toggle();
    ShowPicture(SoundSwitch::Enabled());
}

void SoundButton::Refresh() { ShowPicture(SoundSwitch::Apply()); }

void SoundButton::ShowPicture(bool on) {
    if (img) img->SetSprite(on ? onSprite : offSprite);
}
