/*
 * Turns SDL events into calls on Input, converting key codes, button numbers, finger ids and
 * coordinates on the way. FeedSdlEvent picks the conversion by event type, and FeedFinger handles
 * the three touch events. Positions are computed from the screen size Input holds at that moment,
 * so a size change must reach Input before the events that depend on it. The only state kept here
 * is the map from SDL finger ids to engine finger numbers, which lasts from a finger's down event
 * to its up event.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <map>
#include <set>

#include "engine/input/Input.h"

namespace eng {
namespace {

Key FromKeycode(SDL_Keycode code) {
    // SDL's letter and digit codes are consecutive, as are F1 to F12, so an offset into the
    // matching Key run is enough: SDLK_c is 2 past SDLK_a and gives Key::C.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_EQUALS:
    case SDLK_PLUS: return Key::Equals;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_KP_PLUS: return Key::KeypadPlus;
    case SDLK_KP_MINUS: return Key::KeypadMinus;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_VOLUMEUP: return Key::VolumeUp;
    case SDLK_VOLUMEDOWN: return Key::VolumeDown;
    case SDLK_MUTE:
    case SDLK_AUDIOMUTE: return Key::Mute;
    default: return Key::None;
    }
}

// The engine's order is left, right, middle, whereas SDL numbers the middle button before the
// right one; other buttons give -1 and are dropped by the caller.
int FromButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Mouse coordinates are whole pixels: the top row becomes the highest row, height - 1.
Vector2 FromMouse(int x, int y) {
    // With a height of 1280, y = 0 becomes 1279 and y = 1279 becomes 0.
    return {static_cast<float>(x), static_cast<float>(Input::screenHeight() - 1 - y)};
}

// Touches are fractions of the screen, so the flip is 1 - y without the one-pixel step: on a 720
// by 1280 screen, (0.5, 0.25) becomes (360, 960).
Vector2 FromTouch(float x, float y) {
    return {x * static_cast<float>(Input::screenWidth()), (1 - y) * static_cast<float>(Input::screenHeight())};
}

// SDL names fingers by large arbitrary ids; the engine numbers them from 0, reusing the
// lowest number free, so the first finger down is finger 0 as on a phone.
std::map<SDL_FingerID, int>& FingerIds() {
    static std::map<SDL_FingerID, int> ids;
    return ids;
}

// Returns the number a finger already holds, or takes a new one if allowed. With 0 and 1 held,
// lifting finger 0 makes the next new finger 0 again while the other stays 1.
int FingerNumber(SDL_FingerID id, bool allocate) {
    auto& ids = FingerIds();
    if (auto it = ids.find(id); it != ids.end()) return it->second;
    // Only a down event may claim a number; a move or lift from an unknown finger gives -1 and is
    // ignored.
    if (!allocate) return -1;
    std::set<int> used;
    for (auto& entry : ids) used.insert(entry.second);
    int n = 0;
    while (used.count(n)) ++n;
    ids[id] = n;
    return n;
}

void FeedFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    int n = FingerNumber(e.fingerId, type == SDL_FINGERDOWN);
    if (n < 0) return;
    TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began : type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
    Input::InjectTouch(n, phase, FromTouch(e.x, e.y));
    // The number is released only after the Ended touch has been injected with it, and is then
    // free for the next finger.
    if (type == SDL_FINGERUP) FingerIds().erase(e.fingerId);
}

} // namespace

void FeedSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto& b = event.button;
        int button = FromButton(b.button);
        if (b.which == SDL_TOUCH_MOUSEID || button < 0) return;
        Input::InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, FromMouse(b.x, b.y));
        return;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        Input::InjectPointerMove(FromMouse(event.motion.x, event.motion.y));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: FeedFinger(event.tfinger, event.type); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = FromKeycode(event.key.keysym.sym);
        // Keys without an engine counterpart map to Key::None and never reach the queue.
        if (key != Key::None) Input::InjectKey(key, event.type == SDL_KEYDOWN);
        return;
    }
    case SDL_TEXTINPUT: Input::InjectText(event.text.text); return;
    default: return;
    }
}

} // namespace eng
