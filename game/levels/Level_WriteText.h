#pragma once
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "game/core/Level.h"

// Answer with a typed word. When editing of Text ends, its text and Anwser are compared
// lower-cased by the current language's rules, as exact strings otherwise (blanks count).
// The right word turns every ItemState to its solved picture, raises onSucc and, SuccAnimDura later,
// shows the right mark and reports the win; a wrong word shows the wrong mark where the right
// one would show and stays in the field (an empty field is no answer). Decoys (press events bound to OnClick) earn
// the wrong mark. A riddle's word differs
// between languages: AnwserTerm, when set, names the answer in the translation table, and
// the current language's text there replaces Anwser. Either may list the spellings a player
// may fairly type, "|" between them ("bottle|a bottle"); any one of them wins.
class Level_WriteText : public Level {
public:
    std::string Anwser;
    std::string AnwserTerm;
    eng::Ref<eng::InputField> Text;
    float SuccAnimDura = 0.95f;

    bool succ() const { return m_succ; }
    // Anwser, or the current language's answer when AnwserTerm names one.
    std::string CurrentAnswer() const;
    // The accepted spellings of CurrentAnswer(); empty ones are dropped.
    std::vector<std::string> AcceptedAnswers() const;

    // Listens to Text's end of editing from Start; `txt` is what the field reported, the
    // field's own text is what is judged.
    void Submit(std::string txt);
    void OnClick(eng::Ref<eng::Transform> t);

    void Start() override;
    void OnDestroy() override;

    static void Describe(eng::TypeBuilder<Level_WriteText>& t) {
        t.Base<Level>()
            .Field("Anwser", &Level_WriteText::Anwser)
            .Field("AnwserTerm", &Level_WriteText::AnwserTerm)
            .Field("Text", &Level_WriteText::Text)
            .Field("SuccAnimDura", &Level_WriteText::SuccAnimDura)
            .Method("Submit", &Level_WriteText::Submit)
            .Method("OnClick", &Level_WriteText::OnClick);
    }

private:
    eng::Routine Success();

    bool m_succ = false;
    eng::Ref<eng::InputField> m_listened;
    int m_listener = 0;
};
