#pragma once

namespace eng {

// What every click of every button gives besides its own listeners (the game's tap sound).
// The game installs it; with none installed a click gives nothing more.
class ButtonFeedback {
public:
    virtual ~ButtonFeedback() = default;
    // Called by Button just before the clicked button's own listeners.
    virtual void OnButtonClick() = 0;

    // The installed feedback, or null.
    static ButtonFeedback* Current() { return s_current; }
    static void Set(ButtonFeedback* feedback) { s_current = feedback; }

private:
    static inline ButtonFeedback* s_current = nullptr;
};

} // namespace eng
