#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/audio/VolumeButtonsEventType.h"

class VolumeButtons;

// Flashes the interface image on its object twice when a volume key of its kind is pressed,
// so the player sees the key reached the game.
class Blink : public eng::Behaviour {
public:
    // Seconds each of the four steps of a flash lasts.
    static constexpr float Delay = 0.05f;
    VolumeButtonsEventType InterestingEvent = VolumeButtonsEventType::VolumeMute;

    // Each matching event starts a flash of its own; quick presses overlap.
    void DoBlink(VolumeButtonsEventType e, VolumeButtons* ctrl);

    static void Describe(eng::TypeBuilder<Blink>& t) {
        t.Base<eng::Behaviour>().Field("InterestingEvent", &Blink::InterestingEvent).Method("DoBlink", &Blink::DoBlinkBound);
    }

private:
    // What scenes bind to the volume-key event. The sender comes as a plain object because the
    // volume-key component is not known here, and the blink never looks at it.
    void DoBlinkBound(VolumeButtonsEventType e, eng::Object* ctrl);
    eng::Routine FlashTwice();
};
