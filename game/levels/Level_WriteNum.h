#pragma once
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/reflect/Event.h"
#include "engine/ui/InputField.h"
#include "game/core/Level.h"

// Answer with a typed number: the submit button, or the end of typing in the field (Return,
// or a press elsewhere), compares the field's text with Target written in decimal, as exact
// strings, so "09" or " 9" is not 9. Right shows the right mark at RightPos, raises onSucc for
// the picture's reactions and reports the win at once; wrong shows the wrong mark there. A
// field left empty by the end of typing is no answer, and a press on the submit button that
// itself ends the typing judges once.
// Where the number differs between languages (the letters of a word), TargetTerm names it in
// the translation table and the current language's text there replaces Target. NearTargets
// are well-meant answers that miss the level's trick (14 for two o'clock on a clock face):
// they earn neither the wrong mark nor the win, only onNear, for the picture to nudge.
class Level_WriteNum : public Level {
public:
    int Target = 10;
    std::string TargetTerm;
    std::vector<int> NearTargets;
    eng::Ref<eng::InputField> NumText;
    eng::Event<> onNear;

    void Submit();
    // The decimal text that wins in the current language.
    std::string CurrentTarget() const;

    void Start() override;
    void OnDestroy() override;

    static void Describe(eng::TypeBuilder<Level_WriteNum>& t) {
        t.Base<Level>()
            .Field("Target", &Level_WriteNum::Target)
            .Field("TargetTerm", &Level_WriteNum::TargetTerm)
            .Field("NearTargets", &Level_WriteNum::NearTargets)
            .Field("NumText", &Level_WriteNum::NumText)
            .Field("onNear", &Level_WriteNum::onNear)
            .Method("Submit", &Level_WriteNum::Submit);
    }

private:
    void Judge(const std::string& typed);

    eng::Ref<eng::InputField> m_listened;
    int m_listener = 0;
    // Longer than any tap lasts.
    static constexpr float kSameAnswerSeconds = 0.6f;
    std::string m_judged;
    float m_judgedAt = -10;
};
