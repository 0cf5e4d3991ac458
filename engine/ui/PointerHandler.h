#pragma once
#include "engine/core/Vector.h"

namespace eng {

// What a pointer callback is told. Screen points are pixels, origin bottom left; world
// points go through Input::ScreenToWorld, the world camera's conversion once the renderer
// has set it (the same one the gesture kit uses).
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous frame
    Vector3 worldPosition;
    Vector3 pressWorldPosition;
    int pointerId = 0;      // the gesture kit's finger (0 for the mouse)
    bool dragging = false;  // a drag receiver has taken the drag over
};

// Receives the primary pointer's presses, as a second base of a component:
//   class ClickEvent2d : public eng::Behaviour, public eng::PointerHandler { ... };
// (Behaviour, or another Object class, first.) It is a mixin rather than a Behaviour
// subclass so that any component, a level script included, can take presses.
//
// PointerRouter finds the receiver of a press once a frame at the input hook, before any
// Start or Update of that frame: on interface elements, the object of the topmost graphic
// under the press or its nearest ancestor with a handler; in the world, the object of the
// topmost collider. Every enabled handler on that object is called, in component order:
//   OnPointerDown  at the press;
//   OnDrag         every later frame while the pointer is held;
//   OnPointerUp    at the release;
//   OnPointerClick after OnPointerUp, when the release is over the same receiver.
//
// A handler that scrolls or moves with the finger answers TakesDrag() true. Pressed on it
// or on something inside it, it is told OnInitializePotentialDrag at the press; once the
// finger has moved 10 reference pixels from the press it gets OnBeginDrag, then OnDrag each
// frame and OnEndDrag at the release. If it is not the press receiver itself, the receiver
// then gets OnPointerUp at once and no click (a drag on a list does not press its cells).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

    virtual bool TakesDrag() const { return false; }
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace eng
