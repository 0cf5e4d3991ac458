/*
 * Turns pointer events into listener calls: press and release run the Selectable handling first
 * and then raise their event, and all three events are raised only if IsInteractable holds at that
 * moment.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ButtonFeedback.h"

namespace eng {

void Button::Describe(TypeBuilder<Button>& t) {
    t.Base<Selectable>().Field("onClick", &Button::onClick).Field("onPress", &Button::onPress).Field("onRelease", &Button::onRelease);
}

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (IsInteractable()) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (ButtonFeedback* feedback = ButtonFeedback::Current()) feedback->OnButtonClick();
    onClick.Invoke();
}

} // namespace eng
