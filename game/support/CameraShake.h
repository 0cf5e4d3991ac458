#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"

// Shakes the camera it sits on, with a white flash over the scene, then lets the shake
// die away.
//
// The shake turns the camera about the view axis: our cameras are 2D and turn only that
// way, so the sideways swing of a turned 3D camera becomes a roll of the picture. Amounts
// stay in degrees. cameraXRot is the camera's resting angle, taken when the camera starts;
// each frame the camera is set to that angle plus a random swing of up to shakeAmount.
class CameraShake : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> Flash;
    bool debugMode = false;
    float shakeAmount = 0;
    float shakeDuration = 0;
    bool smooth = false;
    float smoothAmount = 5;

    float shakePercentage = 0;
    float startAmount = 0;
    float startDuration = 0;
    bool isRunning = false;
    float defaultShake = 0;
    float defaultDuration = 0;
    float cameraXRot = 0;

    void Start() override;

    // Adds to the current shake; a running shake becomes stronger and longer.
    void ShakeCamera(float amount, float duration);
    // Starts over with the amounts the camera had when it started.
    void ShakeIt();

    static void Describe(eng::TypeBuilder<CameraShake>& t) {
        t.Base<eng::Behaviour>()
            .Field("Flash", &CameraShake::Flash)
            .Field("debugMode", &CameraShake::debugMode)
            .Field("shakeAmount", &CameraShake::shakeAmount)
            .Field("shakeDuration", &CameraShake::shakeDuration)
            .Field("smooth", &CameraShake::smooth)
            .Field("smoothAmount", &CameraShake::smoothAmount)
            .Method("ShakeCamera", &CameraShake::ShakeCamera)
            .Method("ShakeIt", &CameraShake::ShakeIt);
    }

private:
    void StartShake();
    bool ShakeRunning() const;
    eng::Routine Shake();
    void ShowFlash();
    void HideFlash();

    eng::RoutineHandle m_shake;
    eng::TweenHandle m_flashFade;
};
