/*
 * Both the volume key and the on-screen key end in OnClickAudioButton, which counts presses until
 * the Success routine starts.
 */
#include "game/levels/Level_WakeUpSanta.h"

#include "engine/services/PhoneBridge.h"
#include "game/core/LevelHost.h"

void Level_WakeUpSanta::Start() {
    for (auto& mark : PressMarks)
        if (mark) mark->SetActive(false);
    if (OnScreenKey) OnScreenKey->SetActive(!eng::PhoneBridge::Current().HasVolumeKeys());
}

void Level_WakeUpSanta::HandleVolumeButton(VolumeButtonsEventType e, eng::Ref<VolumeButtons>) {
    if (e == VolumeButtonsEventType::VolumeUp) OnClickAudioButton();
}

void Level_WakeUpSanta::OnClickAudioButton() {
    if (!IsGaming() || m_succ) return;
    ++m_count;
    // The count is already raised, so the first press shows PressMarks[0]. With too few marks or
    // an empty entry, the press still counts.
    if (m_count <= static_cast<int>(PressMarks.size()) && PressMarks[m_count - 1]) PressMarks[m_count - 1]->SetActive(true);
    if (m_count < PressesToWake) return;
    // Set before the routine starts, so presses and decoy taps during its 1.05 s of waiting are
    // ignored.
    m_succ = true;
    StartRoutine(Success(), "Success");
}

eng::Routine Level_WakeUpSanta::Success() {
    if (spriteRenderer && SleepSprite2) spriteRenderer->SetSprite(SleepSprite2);
    co_await eng::WaitSeconds(0.75f);
    if (spriteRenderer && WakeSprite) spriteRenderer->SetSprite(WakeSprite);
    co_await eng::WaitSeconds(0.3f);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}

void Level_WakeUpSanta::OnClick() {
    if (IsGaming() && !m_succ) ShowWrongTip();
}
