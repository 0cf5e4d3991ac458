#include "engine/ui/Button.h"

namespace eng {
namespace {

std::function<void()>& ClickFeedback() {
    static std::function<void()> feedback;
    return feedback;
}

} // namespace

void Button::SetClickFeedback(std::function<void()> feedback) { ClickFeedback() = std::move(feedback); }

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
    if (auto feedback = ClickFeedback()) feedback();
    onClick.Invoke();
}

} // namespace eng
