#include "game/levels/Level_WriteNum.h"

#include <string>

#include "engine/core/Time.h"
#include "game/core/LevelHost.h"

void Level_WriteNum::Start() {
    if (!NumText) return;
    m_listened = NumText;
    m_listener = NumText->onEndEdit.AddListener([this](const std::string& typed) {
        if (!typed.empty()) Judge(typed);
    });
}

void Level_WriteNum::OnDestroy() {
    if (eng::InputField* field = m_listened.Get()) field->onEndEdit.RemoveListener(m_listener);
}

void Level_WriteNum::Submit() { Judge(NumText ? NumText->text() : std::string()); }

// The press on the submit button ends the typing first: the field's end and the button's click
// of that one press come within a frame of each other and count once.
void Level_WriteNum::Judge(const std::string& typed) {
    if (!IsGaming()) return;
    int64_t frame = eng::Time::frameCount();
    if (typed == m_judged && frame - m_judgedFrame <= 1) return;
    m_judged = typed;
    m_judgedFrame = frame;
    eng::Vector3 at = RightPos ? RightPos->position() : transform()->position();
    if (typed == std::to_string(Target)) {
        ShowRightTip(at);
        if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
    } else {
        ShowWrongTip(at);
    }
}
