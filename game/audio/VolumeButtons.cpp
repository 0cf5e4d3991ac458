/*
 * Turns the phone bridge's key reports into OnVolumeButtonEvent. Start, OnEnable and OnDisable
 * keep the registration under this object's name: m_started holds it back until Start, and
 * m_listening lets OnDisable withdraw only what was registered.
 */
#include "game/audio/VolumeButtons.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

float VolumeButtons::SystemVolumeLevel() const { return eng::PhoneBridge::Current().SystemVolumeLevel(); }

void VolumeButtons::Start() {
    m_started = true;
    Listen();
}

// The first registration waits for Start; a component disabled and enabled again would
// otherwise stay deaf for the rest of its life.
void VolumeButtons::OnEnable() {
    if (m_started) Listen();
}

void VolumeButtons::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    eng::PhoneBridge::Current().UnregisterVolumeListener(gameObject()->name());
}

void VolumeButtons::Listen() {
    m_listening = true;
    eng::PhoneBridge::Current().RegisterVolumeListener(gameObject()->name());
}

void VolumeButtons::OnVolumeButtonMessage(const std::string& value) {
    int kind = 0;
    const char* end = value.data() + value.size();
    // The number must fill the whole text: "-1" passes, while "1x" stops before the end and is
    // dropped.
    auto [stop, error] = std::from_chars(value.data(), end, kind);
    if (value.empty() || error != std::errc() || stop != end) {
        eng::Log::Warning("VolumeButtons: volume key report '", value, "' is no decimal integer; it is dropped");
        return;
    }
    // Bindings and listeners are counted apart, so the event goes unheard only when both are
    // empty.
    if (OnVolumeButtonEvent.bindings().empty() && OnVolumeButtonEvent.listenerCount() == 0) {
        eng::Log::Info("No event subscribed!");
        return;
    }
    OnVolumeButtonEvent.Invoke(static_cast<VolumeButtonsEventType>(kind), eng::Ref<VolumeButtons>(this));
}
