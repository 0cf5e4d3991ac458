/*
 * Judges the text of an input field once its editing ends. Start hooks Submit to the field, Submit
 * compares the typed text with the list that AcceptedAnswers cuts out of CurrentAnswer, and a
 * match sets m_succ and hands over to the Success routine. From then on Submit and OnClick do
 * nothing.
 */
#include "game/levels/Level_WriteText.h"

#include <algorithm>
#include <sstream>

#include "engine/i18n/LocalizationManager.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/SuccessPictures.h"
#include "game/mechanics/TextCase.h"

void Level_WriteText::Start() {
    if (!Text) return;
    // Remembers the field that was subscribed to, so OnDestroy takes the listener off that one
    // even if Text has been changed since.
    m_listened = Text;
    m_listener = Text->onEndEdit.AddListener([this](std::string txt) { Submit(std::move(txt)); });
}

void Level_WriteText::OnDestroy() {
    // The listener captures this, so it must not outlive the object.
    if (eng::InputField* field = m_listened.Get()) field->onEndEdit.RemoveListener(m_listener);
}

void Level_WriteText::Submit(std::string txt) {
    if (!IsGaming() || m_succ) return;
    const std::string& language = eng::LocalizationManager::CurrentLanguage();
    std::string typed = Text ? Text->text() : txt;
    if (typed.empty()) return;
    std::string lowered = TextCase::ToLower(typed, language);
    std::vector<std::string> accepted = AcceptedAnswers();
    // With no accepted spelling at all, none_of is true and whatever is typed earns the wrong
    // mark.
    if (std::none_of(accepted.begin(), accepted.end(),
                     [&](const std::string& a) { return TextCase::ToLower(a, language) == lowered; })) {
        // Where the right mark would show: the field itself is interface, drawn over marks.
        ShowWrongTip(RightPos ? RightPos->position() : transform()->position());
        return;
    }
    // Set before the routine starts, so a second end of editing during the SuccAnimDura wait
    // cannot win twice.
    m_succ = true;
    StartRoutine(Success(), "Success");
}

std::string Level_WriteText::CurrentAnswer() const {
    if (AnwserTerm.empty()) return Anwser;
    auto text = eng::LocalizationManager::GetTranslation(AnwserTerm, {}, false);
    return text && !text->empty() ? *text : Anwser;
}

std::vector<std::string> Level_WriteText::AcceptedAnswers() const {
    std::vector<std::string> words;
    std::istringstream in(CurrentAnswer());
    // Blanks around the bar stay part of the word: "cat||a cat" gives two words, "cat | a cat"
    // gives "cat " and " a cat".
    for (std::string w; std::getline(in, w, '|');)
        if (!w.empty()) words.push_back(w);
    return words;
}

eng::Routine Level_WriteText::Success() {
    ShowSuccessPictures();
    // The scene's own reactions (an animation, a reply showing up) start with the pictures.
    onSucc.Invoke();
    co_await eng::WaitSeconds(SuccAnimDura);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}

void Level_WriteText::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_succ || !t) return;
    ShowWrongTip(t->position());
}
