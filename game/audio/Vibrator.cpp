/*
 * Passes the game's buzz requests to the phone if the user's vibration flag is on. Most go to the
 * scene's VibratorAndroid component, while Vibrate uses the phone bridge directly and so needs no
 * component.
 */
#include "game/audio/Vibrator.h"

#include "engine/core/Log.h"
#include "engine/services/PhoneBridge.h"
#include "game/audio/VibratorAndroid.h"
#include "game/core/GGame.h"
#include "game/core/User.h"

namespace {

bool Enabled() { return GGame::Game::User()->VibratorEnable.Value(); }

// A scene without the component is an authoring error; the buzz is dropped so play goes on.
VibratorAndroid* Live() {
    VibratorAndroid* live = VibratorAndroid::Instance.Get();
    if (!live) eng::Log::Warning("Vibrator: no VibratorAndroid in the scene, the buzz is dropped");
    return live;
}

void LightBuzz() {
    // The flag is tested before Live, so with vibration off a scene without the component logs no
    // warning.
    if (!Enabled()) return;
    if (VibratorAndroid* live = Live()) live->ShowLightShake();
}

} // namespace

// These three share one strength, the component's light shake.
void Vibrator::VibratorMedium() { LightBuzz(); }
void Vibrator::VibratorLight() { LightBuzz(); }
void Vibrator::ImpactLight() { LightBuzz(); }

void Vibrator::VibratorDraw() {
    if (!Enabled()) return;
    if (VibratorAndroid* live = Live()) live->Vibrator(5, 25);
}

void Vibrator::Vibrate() {
    if (!Enabled()) return;
    eng::PhoneBridge::Current().Vibrate();
}
