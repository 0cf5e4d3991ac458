#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/services/PhoneBridge.h"
#include "game/audio/VolumeButtonsEvent.h"

// Hears the phone's hardware volume keys. It asks the phone bridge to report them to its
// object, by the object's name, from when it starts until it is disabled (and again when
// it is enabled after that). Each report arrives as the message
// eng::PhoneBridge::kVolumeMessage ("_OnVolumeButtonEvent") with the key as decimal text,
// and is raised as OnVolumeButtonEvent.
class VolumeButtons : public eng::Behaviour {
public:
    VolumeButtonsEvent OnVolumeButtonEvent;

    // The system's media volume, 0..1, asked of the phone at each call.
    float SystemVolumeLevel() const;

    // The phone's report: "-1" down, "0" mute, "1" up. Text that is no decimal integer is
    // logged and dropped.
    void OnVolumeButtonMessage(const std::string& value);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(eng::TypeBuilder<VolumeButtons>& t) {
        t.Base<eng::Behaviour>()
            .Field("OnVolumeButtonEvent", &VolumeButtons::OnVolumeButtonEvent)
            .Method(eng::PhoneBridge::kVolumeMessage, &VolumeButtons::OnVolumeButtonMessage);
    }

private:
    void Listen();
    bool m_started = false;
    bool m_listening = false;
};
