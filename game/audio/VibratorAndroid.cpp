/*
 * Passes vibration requests to the phone bridge under this object's name and drops light buzzes
 * while the lock of the last one runs.
 */
#include "game/audio/VibratorAndroid.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/PhoneBridge.h"

#ifdef __ANDROID__
bool VibratorAndroid::IsAndroid = true;
#else
bool VibratorAndroid::IsAndroid = false;
#endif

namespace {
constexpr int kRepeatOnce = -1;
}

void VibratorAndroid::Vibrator(int64_t time, int amplitude) {
    eng::PhoneBridge::Current().CompanionSetVibrator(gameObject()->name(), {time, amplitude}, kRepeatOnce);
}

void VibratorAndroid::ShowLightShake() {
    if (m_isVibratoring) PlayLightShake();
}

void VibratorAndroid::PlayLightShake() {
    m_isVibratoring = false;
    if (IsAndroid) eng::PhoneBridge::Current().CompanionSetVibrator(gameObject()->name(), {15, 30}, kRepeatOnce);
    else eng::Log::Info("Vibration: light buzz (desktop)");
    // With the default 0.15 s, a second request 0.1 s later is dropped. The call finds InvokeTime
    // by its registered name, so the two must match.
    Invoke("InvokeTime", vibratorTimeDelay);
}

void VibratorAndroid::InvokeTime() { m_isVibratoring = true; }
