#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/support/PersistentSingleton.h"

// The game's side of the Android companion library's vibration. One lives for the whole
// run: the first one made becomes Instance and survives scene changes, a later copy
// destroys its object at once. The companion addresses it by its object's name.
//
// A light buzz starts a lock of vibratorTimeDelay seconds of game time; light buzzes asked
// for meanwhile are dropped, not queued, so a burst of wins buzzes once. The lock runs on
// every platform; only on Android does the buzz reach the companion. Elsewhere it is
// written to the log, so that desktop runs and scripts can still see it.
class VibratorAndroid : public PersistentSingleton<VibratorAndroid> {
public:
    // Whether the game runs on an Android phone, where the companion library exists; fixed
    // by the build. Tests switch it to watch the companion calls reach the phone bridge.
    static bool IsAndroid;

    float vibratorTimeDelay = 0.15f;

    // The companion's vibration with the pattern [time ms, amplitude], played once, on any
    // platform; no lock is taken or checked.
    void Vibrator(int64_t time, int amplitude);
    // A light buzz when no lock is on; nothing otherwise.
    void ShowLightShake();

    static void Describe(eng::TypeBuilder<VibratorAndroid>& t) {
        t.Base<eng::Behaviour>()
            .Field("vibratorTimeDelay", &VibratorAndroid::vibratorTimeDelay)
            .Method("ShowLightShake", &VibratorAndroid::ShowLightShake)
            .Method("Vibrator", &VibratorAndroid::Vibrator)
            .Method("InvokeTime", &VibratorAndroid::InvokeTime);
    }

private:
    void PlayLightShake();
    // Ends the lock; a delayed call by name from PlayLightShake.
    void InvokeTime();

    // True while a light buzz may start.
    bool m_isVibratoring = true;
};
