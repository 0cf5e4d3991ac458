/*
 * Static entry points that forward to the current engine's input system. Queries read the frame's
 * InputState, while the Inject calls build events and queue them, so a query made right after an
 * injection still gives the old answer. The system is looked up on each call rather than kept.
 * Typed text is checked and repaired before it enters the queue.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t ValidSequence(std::string_view s, size_t i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and break
    // the comparisons.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) return 1;
    size_t n;
    unsigned min;
    unsigned cp;
    // The lead byte gives the sequence length, the first payload bits and the smallest code point
    // that needs this length.
    if ((b & 0xE0) == 0xC0) n = 2, min = 0x80, cp = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) n = 3, min = 0x800, cp = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) n = 4, min = 0x10000, cp = b & 0x07;
    else return 0;
    // A sequence cut off by the end of the text is invalid, and the reads below must stay in
    // range.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
        // 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, values past the Unicode range and surrogates. C0 80 decodes to 0,
    // below its minimum of 0x80, so it fails.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Copies the text with one U+FFFD for each bad byte. changed is reset here, so its earlier value
// does not matter.
std::string Sanitized(std::string_view text, bool& changed) {
    std::string out;
    out.reserve(text.size());
    changed = false;
    for (size_t i = 0; i < text.size();) {
        size_t n = ValidSequence(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            changed = true;
            // Skips a single byte, so a good character after a broken lead survives: E2 41 becomes
            // U+FFFD and "A".
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

void Queue(InputEvent e) {
    if (auto* sys = InputSystem::Current()) sys->Queue(std::move(e));
}

} // namespace

bool Input::GetMouseButtonDown(int button) {
    auto* sys = InputSystem::Current();
    return sys && sys->state().ButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    auto* sys = InputSystem::Current();
    return sys && sys->state().ButtonHeld(button);
}

bool Input::GetMouseButtonUp(int button) {
    auto* sys = InputSystem::Current();
    return sys && sys->state().ButtonUp(button);
}

Vector3 Input::mousePosition() {
    auto* sys = InputSystem::Current();
    return sys ? Vector3(sys->state().pointerPosition()) : Vector3();
}

int Input::pointerFingerId() {
    auto* sys = InputSystem::Current();
    return sys ? sys->state().pointerFinger() : 0;
}

int Input::touchCount() {
    auto* sys = InputSystem::Current();
    return sys ? sys->state().touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    auto* sys = InputSystem::Current();
    // The null test must come first, as the others dereference sys. InputState::touch() does no
    // range check of its own, so the index is checked here.
    if (!sys || index < 0 || index >= sys->state().touchCount()) {
        Log::Error("Input.GetTouch(", index, "): there are ", sys ? sys->state().touchCount() : 0, " touches");
        return {};
    }
    return sys->state().touch(index);
}

bool Input::GetKeyDown(Key key) {
    auto* sys = InputSystem::Current();
    return sys && sys->state().KeyDown(key);
}

bool Input::GetKey(Key key) {
    auto* sys = InputSystem::Current();
    return sys && sys->state().KeyHeld(key);
}

bool Input::GetKeyUp(Key key) {
    auto* sys = InputSystem::Current();
    return sys && sys->state().KeyUp(key);
}

const std::string& Input::inputString() {
    // Static, so the returned reference stays valid after the call. With a system, the reference
    // is to the live frame text, which BeginFrame clears; copy it to keep it longer.
    static const std::string none;
    auto* sys = InputSystem::Current();
    return sys ? sys->state().text() : none;
}

void Input::ConsumeTyping() {
    if (auto* sys = InputSystem::Current()) sys->state().ConsumeTyping();
}

void Input::InjectPointerDown(Vector2 screen) { Queue(InputEvent::MouseButton(0, true, screen)); }
void Input::InjectPointerMove(Vector2 screen) { Queue(InputEvent::MouseMove(screen)); }

// The position is settled when the event is applied, so a move queued before it decides where the
// release happens.
void Input::InjectPointerUp() { Queue(InputEvent::MouseButtonAtPointer(0, false)); }

void Input::InjectPointerUp(Vector2 screen) { Queue(InputEvent::MouseButton(0, false, screen)); }

void Input::InjectMouseButton(int button, bool down, Vector2 screen) {
    Queue(InputEvent::MouseButton(button, down, screen));
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 screen) {
    Queue(InputEvent::TouchAt(fingerId, phase, screen));
}

void Input::InjectKey(Key key, bool down) { Queue(InputEvent::KeyChange(key, down)); }

void Input::InjectText(std::string_view utf8) {
    bool changed = false;
    std::string text = Sanitized(utf8, changed);
    if (changed) Log::Warning("Typed text is not valid UTF-8; bad bytes replaced: ", text);
    // Repaired text is still queued, so one bad byte does not lose the characters around it.
    Queue(InputEvent::Text(std::move(text)));
}

void Input::SetScreenSize(int width, int height) {
    if (auto* sys = InputSystem::Current()) sys->SetScreenSize(width, height);
}

int Input::screenWidth() {
    auto* sys = InputSystem::Current();
    // The same reference size feeds the default conversions below, so sizes and points agree
    // without an engine.
    return sys ? sys->screenWidth() : InputSystem::ReferenceWidth;
}

int Input::screenHeight() {
    auto* sys = InputSystem::Current();
    return sys ? sys->screenHeight() : InputSystem::ReferenceHeight;
}

void Input::SetScreenToWorld(std::function<Vector3(Vector3)> fn) {
    if (auto* sys = InputSystem::Current()) sys->SetScreenToWorld(std::move(fn));
}

void Input::SetWorldToScreen(std::function<Vector3(Vector3)> fn) {
    if (auto* sys = InputSystem::Current()) sys->SetWorldToScreen(std::move(fn));
}

Vector3 Input::ScreenToWorld(Vector3 screen) {
    using S = InputSystem;
    auto* sys = S::Current();
    // On the 720 x 1280 reference screen, (360, 640) is the world origin and (460, 640) lies one
    // unit to its right.
    return sys ? sys->ScreenToWorld(screen) : S::DefaultScreenToWorld(screen, S::ReferenceWidth, S::ReferenceHeight);
}

Vector3 Input::WorldToScreen(Vector3 world) {
    using S = InputSystem;
    auto* sys = S::Current();
    return sys ? sys->WorldToScreen(world) : S::DefaultWorldToScreen(world, S::ReferenceWidth, S::ReferenceHeight);
}

// Current() is called for its first-use setup; the result is not needed.
void Input::Install() { InputSystem::Current(); }

} // namespace eng
