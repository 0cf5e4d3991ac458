#pragma once
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetField.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/ui/UISingletonScreen.h"

// The settings popup with the sound and vibration switches, made by the screen manager's
// ShowSettingScreen. Its buttons are bound in the prefab to OnClickSoundButton,
// OnClickVibratorButton and OnClickClose.
//
// Each switch is a picture (VibratorImage, SoundImage) swapped at once, and an animator
// with the states "On" and "Off" that moves the knob. Each time the screen is enabled the
// pictures follow the stored flags, the master volume follows SoundEnable, and each
// animator is put straight into the end of its flag's state; a press plays the new state
// from its start. The switch controllers have no default state, so an animator enabled
// after the screen (its object is a child of the screen's, and enabling resets an
// animator) keeps the pose set here instead of replaying a default.
//
// Closing destroys the screen; on its way out it puts the game's time scale back to 1,
// whatever paused the game meanwhile.
class SettingScreen : public UISingletonScreen<SettingScreen> {
public:
    eng::Ref<eng::Animator> VibratorAnim;
    eng::Ref<eng::Animator> SoundAnim;
    eng::Ref<eng::Image> VibratorImage;
    eng::Ref<eng::Image> SoundImage;
    std::shared_ptr<eng::Sprite> VibratorOnSprite;
    std::shared_ptr<eng::Sprite> VibratorOffSprite;
    std::shared_ptr<eng::Sprite> SoundOnSprite;
    std::shared_ptr<eng::Sprite> SoundOffSprite;

    void OnClickSoundButton();
    void OnClickVibratorButton();
    void OnClickClose();
    bool OnBack() override {
        OnClickClose();
        return true;
    }
    // Flip the setting, show it and report it to analytics; the knob is left where it is.
    void ToggleSound();
    void ToggleVibrator();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Describe(eng::TypeBuilder<SettingScreen>& t) {
        t.Base<UISingletonScreen<SettingScreen>>()
            .Field("VibratorAnim", &SettingScreen::VibratorAnim)
            .Field("SoundAnim", &SettingScreen::SoundAnim)
            .Field("VibratorImage", &SettingScreen::VibratorImage)
            .Field("SoundImage", &SettingScreen::SoundImage)
            .Field("VibratorOnSprite", &SettingScreen::VibratorOnSprite)
            .Field("VibratorOffSprite", &SettingScreen::VibratorOffSprite)
            .Field("SoundOnSprite", &SettingScreen::SoundOnSprite)
            .Field("SoundOffSprite", &SettingScreen::SoundOffSprite)
            .Method("OnClickSoundButton", &SettingScreen::OnClickSoundButton)
            .Method("OnClickVibratorButton", &SettingScreen::OnClickVibratorButton)
            .Method("OnClickClose", &SettingScreen::OnClickClose)
            .Method("ToggleSound", &SettingScreen::ToggleSound)
            .Method("ToggleVibrator", &SettingScreen::ToggleVibrator);
    }

private:
    void RefreshVibrator();
    // Master volume from SoundEnable, and the flag's picture.
    void RefreshSound();
    void ShowSoundPicture(bool on);
};
