/*
 * Three routes end in destroying the owning object: a timer that runs only after Init is called,
 * animation callbacks gated by DismissByAnimEvent, and disabling gated by DismissWhenInvisible.
 */
#include "game/support/AutoDesactive.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void AutoDesactive::Init() { StartRoutine(RemoveLater(), "RemoveLater"); }

eng::Routine AutoDesactive::RemoveLater() {
    // Delay is read when the wait begins, so set it before calling Init.
    if (IgnoreTimeScale) co_await eng::WaitRealSeconds(Delay);
    else co_await eng::WaitSeconds(Delay);
    eng::Destroy(gameObject());
}

void AutoDesactive::OnAnimationPlayFinished(int) {
    if (DismissByAnimEvent) eng::Destroy(gameObject());
}

void AutoDesactive::OnAnimationPlayFinished2(const std::string&) {
    if (DismissByAnimEvent) eng::Destroy(gameObject());
}

void AutoDesactive::OnDisable() {
    if (DismissWhenInvisible) eng::Destroy(gameObject());
}
