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

// The press on the submit button ends the typing first: the field's end (at the press) and the
// button's click (at the release) of that one tap judge the same text within a moment, once.
void Level_WriteNum::Judge(const std::string& typed) {
    if (!IsGaming()) return;
    float now = eng::Time::unscaledTime();
    if (typed == m_judged && now - m_judgedAt < kSameAnswerSeconds) return;
    m_judged = typed;
    m_judgedAt = now;
    eng::Vector3 at = RightPos ? RightPos->position() : transform()->position();
    if (typed == std::to_string(Target)) {
        ShowRightTip(at);
        if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
    } else {
        ShowWrongTip(at);
    }
}
