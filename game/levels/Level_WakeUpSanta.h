#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/VolumeButtons.h"
#include "game/core/Level.h"

// Wake the sleeper by turning the volume up three times. Presses arrive from the phone's
// volume-up key (HandleVolumeButton, bound to a VolumeButtons component of the scene); on a
// desktop the app turns the Up arrow and + into that key, so they arrive the same way and
// are not read here again (which would count each press twice). Where the platform has
// neither (PhoneBridge::HasVolumeKeys), OnScreenKey, an on-screen volume-up key bound to
// OnClickAudioButton, is shown instead. Each press shows the next of PressMarks; the third
// wins: the sleeper stirs (SleepSprite2), wakes (WakeSprite), the right mark shows at
// RightPos and the win is reported. Taps on decoys (OnClick) earn the wrong mark.
class Level_WakeUpSanta : public Level {
public:
    static constexpr int PressesToWake = 3;

    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    std::shared_ptr<eng::Sprite> SleepSprite2;
    std::shared_ptr<eng::Sprite> WakeSprite;
    std::vector<eng::Ref<eng::GameObject>> PressMarks;
    eng::Ref<eng::GameObject> OnScreenKey;

    int count() const { return m_count; }
    bool succ() const { return m_succ; }

    void Start() override;
    void HandleVolumeButton(VolumeButtonsEventType e, eng::Ref<VolumeButtons> ctrl);
    // One press of the volume-up key.
    void OnClickAudioButton();
    void OnClick();

    static void Describe(eng::TypeBuilder<Level_WakeUpSanta>& t) {
        t.Base<Level>()
            .Field("spriteRenderer", &Level_WakeUpSanta::spriteRenderer)
            .Field("SleepSprite2", &Level_WakeUpSanta::SleepSprite2)
            .Field("WakeSprite", &Level_WakeUpSanta::WakeSprite)
            .Field("PressMarks", &Level_WakeUpSanta::PressMarks)
            .Field("OnScreenKey", &Level_WakeUpSanta::OnScreenKey)
            .Method("HandleVolumeButton", &Level_WakeUpSanta::HandleVolumeButton)
            .Method("OnClickAudioButton", &Level_WakeUpSanta::OnClickAudioButton)
            .Method("OnClick", &Level_WakeUpSanta::OnClick);
    }

private:
    eng::Routine Success();

    int m_count = 0;
    bool m_succ = false;
};
