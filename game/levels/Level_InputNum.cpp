/*
 * Keeps a counter that the buttons change, redraws it through Show after each change and compares
 * it with Target on Submit.
 */
#include "game/levels/Level_InputNum.h"

#include <string>

#include "game/core/LevelHost.h"

void Level_InputNum::Start() {
    m_value = 0;
    Show();
}

void Level_InputNum::Show() {
    if (NumText) NumText->SetText(std::to_string(m_value));
}

void Level_InputNum::Increase() {
    ++m_value;
    Show();
}

void Level_InputNum::Decrease() {
    if (m_value > 0) --m_value;
    Show();
}

void Level_InputNum::Clear() {
    m_value = 0;
    Show();
}

// Without a NumText the marks fall back to the level's own position.
eng::Vector3 Level_InputNum::MarkPos() const {
    return NumText ? NumText->transform()->position() : transform()->position();
}

void Level_InputNum::Submit() {
    if (m_value == Target) {
        ShowRightTip(MarkPos());
        // The pictures' reactions (bound in the scene) show while the game flow moves on.
        onSucc.Invoke();
        // With no current host the mark and onSucc still happen, but no win is reported.
        if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
    } else {
        ShowWrongTip(MarkPos());
    }
}
