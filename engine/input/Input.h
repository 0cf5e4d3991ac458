#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace eng {

// Input of the running engine, as the frame sees it. Screen points are pixels with the
// origin at the bottom left and y up.
//
// Changes wait in a queue, fed by the SDL translation (SdlInput.h) and by the Inject
// calls of scripts and tests, and are applied at the start of the frame's Input hook,
// before anything else in that frame looks at input. A press and its release that
// arrive between the same two frames are seen as a press (held) in one frame and the
// release in the next, so per-frame code that tests "pressed, else held, else released"
// sees both. The same holds for keys and touches.
//
// Without a running engine the queries answer "nothing pressed" and injections are
// dropped.
class Input {
public:
    // Primary pointer: button 0 is the left mouse button or the first touch; 1 is the
    // right and 2 the middle mouse button.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Where the primary pointer is, or was last; z is 0.
    static Vector3 mousePosition();
    // The gesture kit's finger for the primary pointer's current or last press: 0 for
    // the mouse, the touch's id for a touch. The pointer routing passes it to
    // Gestures::MarkBlocked.
    static int pointerFingerId();

    static int touchCount();
    // Touches in the order they began. An index out of range logs an error and gives a
    // cancelled touch with id -1.
    static Touch GetTouch(int index);

    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    // Text typed in this frame, UTF-8.
    static const std::string& inputString();
    // Called once a focused text field has read the frame's typing.
    static void ConsumeTyping();

    // Injection, for scripts and tests: applied at the next frame's input hook.
    // The pointer calls drive the left mouse button.
    static void InjectPointerDown(Vector2 screen);
    static void InjectPointerMove(Vector2 screen);
    static void InjectPointerUp();
    static void InjectPointerUp(Vector2 screen);
    static void InjectMouseButton(int button, bool down, Vector2 screen);
    // Ended and Canceled lift the finger; Stationary is a move to where it is.
    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 screen);
    static void InjectKey(Key key, bool down);
    // Invalid UTF-8 is logged and its bad bytes become U+FFFD.
    static void InjectText(std::string_view utf8);

    // The size of the screen space in pixels (the renderer's logical size); the app and
    // the renderer set it, the default is the 720 x 1280 reference screen.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    // The world camera's conversions, set by the renderer; without them a world unit is
    // 100 pixels and the world origin is at the screen centre. Pass nullptr to go back
    // to that default.
    static void SetScreenToWorld(std::function<Vector3(Vector3)> fn);
    static void SetWorldToScreen(std::function<Vector3(Vector3)> fn);
    static Vector3 ScreenToWorld(Vector3 screen);
    static Vector3 WorldToScreen(Vector3 world);

    // Makes this engine's input state and hooks now. A module whose own Input hook reads
    // input calls this before adding that hook, so its hook runs after the queue is
    // applied. Every other call here does it on first use.
    static void Install();
};

} // namespace eng
