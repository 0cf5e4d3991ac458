/*
 * Sets the time scale to 0 on start; a tap or back only destroys the object, and OnDestroy sets
 * the scale to 1.
 */
#include "game/ui/PausedScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void PausedScreen::Start() { eng::Time::SetTimeScale(0); }

void PausedScreen::OnDestroy() {
    UISingletonScreen<PausedScreen>::OnDestroy();
    eng::Time::SetTimeScale(1);
}

void PausedScreen::OnPointerClick(const eng::PointerEventData&) { eng::Destroy(gameObject()); }

bool PausedScreen::OnBack() {
    eng::Destroy(gameObject());
    return true;
}
