#pragma once

namespace eng {

// The platform's on-screen keyboard as text fields see it: shown when a field gains focus (the
// number pad for a number field), hidden when it loses it. The app installs one that goes to the
// phone bridge; with none installed (tests, tools) the fields ask for nothing.
class ScreenKeyboard {
public:
    virtual ~ScreenKeyboard() = default;
    // Called by InputField as its focus changes.
    virtual void Request(bool show, bool numeric) = 0;

    // The installed keyboard, or null.
    static ScreenKeyboard* Current() { return s_current; }
    static void Set(ScreenKeyboard* keyboard) { s_current = keyboard; }

private:
    static inline ScreenKeyboard* s_current = nullptr;
};

} // namespace eng
