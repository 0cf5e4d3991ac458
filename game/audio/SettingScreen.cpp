/*
 * Drives the two switches of the settings popup and tells the game when the popup opens and
 * closes. A press changes the stored flag first, then picture and knob are set from the flag as
 * read back, so they show what was really stored. Sound goes through SoundSwitch, which also
 * handles the master volume, while vibration is a plain flag on the user.
 */
#include "game/audio/SettingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/analytics/StatsWrapper.h"
#include "game/audio/SoundSwitch.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/User.h"

namespace {

const char* StateFor(bool on) { return on ? "On" : "Off"; }

bool VibrationEnabled() { return GGame::Game::User()->VibratorEnable.Value(); }

// The knob at rest in the flag's position.
void Pose(eng::Animator* anim, bool on) {
    // The last argument is the point in the state's animation to start from: 1 is its end, 0 its
    // beginning, as in Slide.
    if (anim) anim->Play(StateFor(on), 0, 1.0f);
}

// The knob sliding over from the other side.
void Slide(eng::Animator* anim, bool on) {
    if (anim) anim->Play(StateFor(on), 0, 0.0f);
}

} // namespace

void SettingScreen::Start() {
    if (GamePlay* game = GamePlay::Instance.Get()) game->OnOpenSettingScreen();
}

void SettingScreen::OnEnable() {
    RefreshVibrator();
    RefreshSound();
    Pose(VibratorAnim.Get(), VibrationEnabled());
    Pose(SoundAnim.Get(), SoundSwitch::Enabled());
}

// The time scale and the game's notice are handled here and not in OnClickClose, so they also
// happen when the screen is destroyed some other way.
void SettingScreen::OnDestroy() {
    UISingletonScreen<SettingScreen>::OnDestroy();
    eng::Time::SetTimeScale(1);
    if (GamePlay* game = GamePlay::Instance.Get()) game->OnCloseSettingScreen();
}

void SettingScreen::RefreshVibrator() {
    if (VibratorImage) VibratorImage->SetSprite(VibrationEnabled() ? VibratorOnSprite : VibratorOffSprite);
}

void SettingScreen::RefreshSound() { ShowSoundPicture(SoundSwitch::Apply()); }

void SettingScreen::ShowSoundPicture(bool on) {
    if (SoundImage) SoundImage->SetSprite(on ? SoundOnSprite : SoundOffSprite);
}

void SettingScreen::ToggleSound() {
    SoundSwitch::Toggle();
    ShowSoundPicture(SoundSwitch::Enabled());
    StatsWrapper::DE_Sound();
}

void SettingScreen::ToggleVibrator() {
    auto& setting = GGame::Game::User()->VibratorEnable;
    setting.SetValue(!setting.Value());
    RefreshVibrator();
    StatsWrapper::DE_Vibrate();
}

void SettingScreen::OnClickSoundButton() {
    bool was = SoundSwitch::Enabled();
    ToggleSound();
    // Toggle can refuse: with the flag on and the volume at 0.5, both reads give true and the knob
    // is posed at "On" without sliding.
    bool on = SoundSwitch::Enabled();
    // A master volume set elsewhere leaves the flag as it was; the knob must not jump.
    if (on != was) Slide(SoundAnim.Get(), on);
    else Pose(SoundAnim.Get(), on);
}

// The vibration flag flips on each press, so the knob can slide without comparing old and new.
void SettingScreen::OnClickVibratorButton() {
    ToggleVibrator();
    Slide(VibratorAnim.Get(), VibrationEnabled());
}

void SettingScreen::OnClickClose() { eng::Destroy(gameObject()); }
