#include "game/support/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float EndDuration = 0.01f;
constexpr float DecayPerSecond = 5.5f;
constexpr eng::Color FlashEnd{1, 1, 1, 0.5f};
constexpr float FlashSeconds = 0.6f;

// The signed turn from one angle to another the short way round, in (-180, 180].
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    else if (d <= -180) d += 360;
    return d;
}

} // namespace

void CameraShake::Start() {
    // Taken before a debug shake moves the camera: the resting angle and the designed amounts
    // must not pick up the shake's first step.
    cameraXRot = transform()->localRotation();
    defaultShake = shakeAmount;
    defaultDuration = shakeDuration;
    if (debugMode) {
        startAmount = shakeAmount;
        startDuration = shakeDuration;
        StartShake();
    }
}

void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    StartShake();
}

void CameraShake::ShakeIt() {
    shakeAmount = 0;
    shakeDuration = 0;
    ShakeCamera(defaultShake, defaultDuration);
}

void CameraShake::StartShake() {
    if (!ShakeRunning()) m_shake = StartRoutine(Shake(), "Shake");
}

// isRunning alone would stay set when the camera was switched off mid-shake, which ends the
// routine without letting it clear the flag, and no shake could start again.
bool CameraShake::ShakeRunning() const { return isRunning && eng::Engine::Get().routines().IsRunning(m_shake); }

eng::Routine CameraShake::Shake() {
    isRunning = true;
    ShowFlash();
    while (shakeDuration > EndDuration) {
        float swing = eng::Random::insideUnitSphere().y * shakeAmount;
        shakePercentage = shakeDuration / startDuration;
        shakeAmount = startAmount * shakePercentage;
        float dt = eng::Time::deltaTime();
        shakeDuration *= 1 - std::min(1.0f, DecayPerSecond * dt);

        eng::Transform* t = transform();
        float target = cameraXRot + swing;
        if (smooth) {
            float current = t->localRotation();
            t->SetLocalRotation(current + DeltaAngle(current, target) * std::min(1.0f, dt * smoothAmount));
        } else {
            t->SetLocalRotation(target);
        }
        co_await eng::NextFrame();
    }
    HideFlash();
    isRunning = false;
}

// Shown through its object and its renderer, so a flash authored hidden either way appears;
// hidden through the renderer only, so nothing else on the flash's object goes with it.
void CameraShake::ShowFlash() {
    eng::SpriteRenderer* flash = Flash.Get();
    if (!flash) return;
    m_flashFade.Kill();
    flash->gameObject()->SetActive(true);
    flash->SetEnabled(true);
    flash->SetColor(eng::Color::White());
    eng::Ref<eng::SpriteRenderer> ref(flash);
    m_flashFade = eng::Tweens::ColorTo(flash, FlashEnd, FlashSeconds).OnComplete([ref] {
        if (ref) ref->SetEnabled(false);
    });
}

void CameraShake::HideFlash() {
    if (eng::SpriteRenderer* flash = Flash.Get()) flash->SetEnabled(false);
}
