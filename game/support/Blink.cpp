/*
 * A matching volume event starts a routine that switches the image between white and fully
 * transparent and leaves it transparent at the end.
 */
#include "game/support/Blink.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

void Blink::DoBlink(VolumeButtonsEventType e, VolumeButtons*) {
    if (e != InterestingEvent) return;
    eng::Log::Info("DoBlink for ", ToString(e), " event");
    StartRoutine(FlashTwice(), "FlashTwice");
}

void Blink::DoBlinkBound(VolumeButtonsEventType e, eng::Object*) { DoBlink(e, nullptr); }

eng::Routine Blink::FlashTwice() {
    eng::Ref<eng::Image> image = GetComponent<eng::Image>();
    if (!image) {
        eng::Log::Warning("Blink on '", gameObject()->name(), "' has no image to flash");
        co_return;
    }
    for (int flash = 0; flash < 2; ++flash) {
        // The gap falls only between flashes: white at 0, clear at 0.05, white at 0.10, clear at
        // 0.15 seconds, give or take a frame.
        if (flash > 0) co_await eng::WaitSeconds(Delay);
        // The image may be destroyed during a wait, so the handle is tested after each one.
        if (!image) co_return;
        image->SetColor(eng::Color::White());
        co_await eng::WaitSeconds(Delay);
        if (!image) co_return;
        image->SetColor(eng::Color::Clear());
    }
}
