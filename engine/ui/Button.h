#pragma once
#include "engine/reflect/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

// A pressable element. onClick is raised when a press that went down on the button is
// released over it while the button accepts presses (not when the finger was dragged off
// first, nor when a scroll view took the drag over); onPress and onRelease are raised at
// the press and the release themselves. A button that does not accept presses still
// catches them, so nothing below it gets them either. A click also gives the installed
// ButtonFeedback, before the listeners.
class Button : public Selectable {
public:
    static void Describe(TypeBuilder<Button>& t);

    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

} // namespace eng
