/*
 * Writes the system volume to the label and the log; both entry points end in Show, which asks for
 * the volume afresh and so ignores the kind of key.
 */
#include "game/audio/VolumeText.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

std::string VolumeText::Format(float volume) {
    char buf[32];
    // to_chars pays no heed to the locale, so the decimal point never turns into a comma; 0.468
    // gives "0.47".
    auto [end, error] = std::to_chars(buf, buf + sizeof buf, volume, std::chars_format::fixed, 2);
    if (error != std::errc()) return "0.00";
    return std::string(buf, end);
}

void VolumeText::Start() { Show(GetComponent<VolumeButtons>()); }

void VolumeText::OnVolumeUpdated(VolumeButtonsEventType, eng::Ref<VolumeButtons> ctrl) { Show(ctrl.Get()); }

void VolumeText::Show(const VolumeButtons* ctrl) {
    if (!ctrl) {
        eng::Log::Warning("VolumeText on '", gameObject()->name(), "' has no VolumeButtons to read the volume from");
        return;
    }
    std::string text = Format(ctrl->SystemVolumeLevel());
    if (auto* label = GetComponent<eng::Text>()) label->SetText(text);
    eng::Log::Info("Volume updated ", text, " of 1.0");
}
