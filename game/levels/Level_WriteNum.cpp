#include "game/levels/Level_WriteNum.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "game/levels/WinAtOnce.h"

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

std::string Level_WriteNum::CurrentTarget() const {
    std::string fallback = std::to_string(Target);
    if (TargetTerm.empty()) return fallback;
    auto text = eng::LocalizationManager::GetTranslation(TargetTerm, {}, false);
    if (!text || text->empty()) return fallback;
    // Only a plain decimal replaces Target; anything else is an authoring slip, logged, and Target holds.
    int number = 0;
    const char* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data(), end, number);
    if (error == std::errc() && stop == end && std::to_string(number) == *text) return *text;
    eng::Log::Error("The answer '", *text, "' of ", TargetTerm, " is not a number; ", name(), " keeps ", fallback);
    return fallback;
}

// The press on the submit button ends the typing first: the field's end (at the press) and the
// button's click (at the release) of that one tap judge the same text within a moment, once.
void Level_WriteNum::Judge(const std::string& typed) {
    if (!IsGaming()) return;
    float now = eng::Time::unscaledTime();
    if (typed == m_judged && now - m_judgedAt < kSameAnswerSeconds) return;
    m_judged = typed;
    m_judgedAt = now;
    eng::Vector3 at = RightPos ? RightPos->position() : transform()->position();
    if (typed == CurrentTarget()) {
        WinAtOnce(*this, at);
    } else if (std::any_of(NearTargets.begin(), NearTargets.end(),
                           [&](int near) { return typed == std::to_string(near); })) {
        onNear.Invoke();
    } else {
        ShowWrongTip(at);
    }
}
