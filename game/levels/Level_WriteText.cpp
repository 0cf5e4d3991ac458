#include "game/levels/Level_WriteText.h"

#include "engine/i18n/LocalizationManager.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/SuccessPictures.h"
#include "game/mechanics/TextCase.h"

void Level_WriteText::Start() {
    if (!Text) return;
    m_listened = Text;
    m_listener = Text->onEndEdit.AddListener([this](std::string txt) { Submit(std::move(txt)); });
}

void Level_WriteText::OnDestroy() {
    if (eng::InputField* field = m_listened.Get()) field->onEndEdit.RemoveListener(m_listener);
}

void Level_WriteText::Submit(std::string txt) {
    if (!IsGaming() || m_succ) return;
    const std::string& language = eng::LocalizationManager::CurrentLanguage();
    std::string typed = Text ? Text->text() : txt;
    if (typed.empty()) return;
    if (TextCase::ToLower(typed, language) != TextCase::ToLower(CurrentAnswer(), language)) {
        // Where the right mark would show: the field itself is interface, drawn over marks.
        ShowWrongTip(RightPos ? RightPos->position() : transform()->position());
        return;
    }
    m_succ = true;
    StartRoutine(Success(), "Success");
}

std::string Level_WriteText::CurrentAnswer() const {
    if (AnwserTerm.empty()) return Anwser;
    auto text = eng::LocalizationManager::GetTranslation(AnwserTerm, {}, false);
    return text && !text->empty() ? *text : Anwser;
}

eng::Routine Level_WriteText::Success() {
    ShowSuccessPictures();
    co_await eng::WaitSeconds(SuccAnimDura);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}

void Level_WriteText::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_succ || !t) return;
    ShowWrongTip(t->position());
}
