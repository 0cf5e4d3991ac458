#pragma once

union SDL_Event;

namespace eng {

// The SDL backend of Input: the app's event loop hands every SDL event here, and the
// ones about the mouse, touches, keys and typed text join the input queue for the next
// frame. Other events are ignored.
//
// Coordinates are expected as SDL delivers them with the renderer's logical size set:
// mouse events in logical pixels from the top left, touch events normalised to the
// logical area. Input::SetScreenSize must hold that logical size; y is flipped to the
// engine's bottom-left origin. The touches SDL makes up from the mouse and the mouse
// events it makes up from touches are dropped, so each press is seen once.
void FeedSdlEvent(const SDL_Event& event);

} // namespace eng
