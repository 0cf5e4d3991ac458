#pragma once
#include <string>

namespace eng {

class Graphics;

// A short message over everything, as a phone shows one: white text on a rounded dark
// pill near the bottom of the screen, fading out at the end of its time. A new message
// replaces the one showing. Times are real seconds, so a toast also goes away while the
// game is paused. The phone bridge's toast stand-in calls Show.
class Toast {
public:
    static void Show(const std::string& text, float seconds = 2.0f);
    static bool IsShowing();
    // The message showing, or empty.
    static std::string text();
    // Opacity now: 1 while showing, falling to 0 over the last part of its time.
    static float alpha();
    static void Hide();

    // What the overlay pass draws each frame; also callable on a Graphics directly.
    static void Draw(Graphics& g);
};

} // namespace eng
