#pragma once

// What the game calls to buzz the phone. Each operation that vibrates first checks the
// player's VibratorEnable setting and then hands over to VibratorAndroid::Instance, which
// the first scene must hold. The fail vibration of the game flow does not come through
// here: it calls the phone's default vibration itself, whatever the setting.
class Vibrator {
public:
    // A light buzz, dropped while the previous one's lock is on.
    static void VibratorMedium();
    static void VibratorLight();
    static void ImpactLight();
    // A shorter, softer buzz for drawing, with no lock: every call buzzes.
    static void VibratorDraw();
    // The phone's default vibration.
    static void Vibrate();
    // Kept for callers that ask for them; they do nothing and ignore the setting.
    static void VibratorHeavy() {}
    static void VibrateDefault() {}
};
