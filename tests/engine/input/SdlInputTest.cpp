/*
 * Checks the translation of SDL events into engine input. The fixture's builders make zeroed
 * events with just the fields a test needs, FeedSdlEvent hands them over, and after a frame the
 * result is read back through Input. What matters is the conversion: SDL counts y downwards and
 * gives finger positions as fractions of the window, while the engine uses pixels from the bottom
 * left. The tests also cover renumbering of finger ids, the key table, and the duplicate events
 * SDL synthesises between mouse and touch.
 */
#include <SDL.h>

#include <cstring>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

class SdlInputTest : public TestWorld {
protected:
    // The expected coordinates below are worked out for this size, so it is set explicitly.
    SdlInputTest() { Input::SetScreenSize(720, 1280); }

    // The which field names the mouse the event came from. The default 0 stands for a real mouse;
    // passing SDL_TOUCH_MOUSEID marks an event SDL derived from a touch.
    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event Motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        return e;
    }
    // Here x and y are fractions of the window from 0 to 1, not pixels. The device id plays the
    // same part as which does for the mouse: SDL_MOUSE_TOUCHID marks a touch derived from the
    // mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
};

TEST_F(SdlInputTest, MouseCoordinatesAreFlippedToABottomLeftOrigin) {
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Mouse rows are whole pixels, so the flip is height - 1 - y: row 0 becomes 1279 and row 1279
    // becomes 0.
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 1279, 0)) << "the top row is the highest";
    FeedSdlEvent(Motion(719, 1279));
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(719, 0, 0)) << "the bottom row is row 0";
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 719, 1279));
    // SDL numbers its buttons left, middle, right, whereas the engine has left 0, right 1 and
    // middle 2, so the number cannot simply be shifted by one.
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5));
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
}

TEST_F(SdlInputTest, TheFlipUsesTheScreenSizeSet) {
    Input::SetScreenSize(360, 640);
    FeedSdlEvent(Motion(10, 40));
    FeedSdlEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // With 360 by 640, x is 0.5 * 360 = 180 and y is (1 - 0.25) * 640 = 480. The default size
    // would have given (360, 960).
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(180, 480));
    FeedSdlEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    Frames(1);
}

TEST_F(SdlInputTest, TouchesAreNumberedFromZeroAndScaledToPixels) {
    FeedSdlEvent(Finger(SDL_FINGERDOWN, 900001, 0.25f, 0.25f));
    FeedSdlEvent(Finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(180, 960));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // Finger positions are scaled by the full size without the one-pixel step used for mouse rows,
    // so the corner (1, 1) becomes x 720, one past the last column, and y 0.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(720, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first touch is the pointer";
    EXPECT_EQ(Input::mousePosition(), Vector3(180, 960, 0));

    FeedSdlEvent(Finger(SDL_FINGERMOTION, 900001, 0.5f, 0.5f));
    FeedSdlEvent(Finger(SDL_FINGERUP, 900001, 0.5f, 0.5f));
    Frames(1);
    // The touch began in an earlier frame, so the motion and the lift can share this one. The
    // phase reports the lift, and the position already includes the motion.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(360, 640));

    FeedSdlEvent(Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // SDL's id 900001 held number 0 and has lifted, so 555 gets that number. It is at index 1 all
    // the same, because the list follows the order in which touches began and 42 came earlier.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the lowest free number is reused";
    FeedSdlEvent(Finger(SDL_FINGERUP, 555, 0.1f, 0.1f));
    FeedSdlEvent(Finger(SDL_FINGERUP, 42, 1.0f, 1.0f));
    // The first frame lists the touches as ended, and the second drops them.
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, EventsSdlMakesUpFromTheOtherDeviceAreDropped) {
    // If these got through, one physical press would be counted twice, once as a mouse press and
    // once as a touch.
    FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
    FeedSdlEvent(Motion(20, 20, SDL_TOUCH_MOUSEID));
    FeedSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
}

TEST_F(SdlInputTest, KeysMapToEngineKeys) {
    // Several SDL keys may lead to one engine key: both SDLK_EQUALS and SDLK_PLUS give Plus. The
    // keypad keys stay separate.
    const std::pair<SDL_Keycode, Key> rows[] = {
        {SDLK_UP, Key::Up},           {SDLK_DOWN, Key::Down},         {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},     {SDLK_ESCAPE, Key::Escape},     {SDLK_AC_BACK, Key::Back},
        {SDLK_RETURN, Key::Return},   {SDLK_BACKSPACE, Key::Backspace}, {SDLK_EQUALS, Key::Plus},
        {SDLK_PLUS, Key::Plus},       {SDLK_MINUS, Key::Minus},       {SDLK_KP_PLUS, Key::KeypadPlus},
        {SDLK_KP_MINUS, Key::KeypadMinus}, {SDLK_LCTRL, Key::LeftCtrl}, {SDLK_RCTRL, Key::RightCtrl},
        {SDLK_F12, Key::F12},         {SDLK_F1, Key::F1},             {SDLK_a, Key::A},
        {SDLK_z, Key::Z},             {SDLK_0, Key::Digit0},          {SDLK_9, Key::Digit9},
        {SDLK_VOLUMEUP, Key::VolumeUp}, {SDLK_VOLUMEDOWN, Key::VolumeDown}, {SDLK_AUDIOMUTE, Key::Mute},
    };
    for (auto [sym, key] : rows) {
        Restart();
        FeedSdlEvent(KeyEvent(SDL_KEYDOWN, sym));
        Frames(1);
        EXPECT_TRUE(Input::GetKeyDown(key)) << "SDL key " << sym;
        FeedSdlEvent(KeyEvent(SDL_KEYUP, sym));
        Frames(1);
        EXPECT_TRUE(Input::GetKeyUp(key)) << "SDL key " << sym;
    }
}

TEST_F(SdlInputTest, TextInputBecomesTheFramesText) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "Zoë");
    FeedSdlEvent(e);
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // An event type that carries no input must leave the text already queued as it is.
    FeedSdlEvent(other);
    Frames(1);
    EXPECT_EQ(Input::inputString(), "Zoë");
}

} // namespace
} // namespace eng::test
