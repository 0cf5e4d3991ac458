#include "game/support/MultiImageButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void MultiImageButton::DoStateTransition(SelectionState state, bool instant) {
    eng::Color target = StateColor(state);
    float duration = instant ? 0 : colors().fadeDuration;
    // Hidden graphics are tinted too, so a part shown later already matches the button.
    for (eng::Graphic* graphic : GetComponentsInChildren<eng::Graphic>(true)) graphic->CrossFadeColor(target, duration, true, true);
}
