#pragma once
#include "engine/ui/InputField.h"
#include "engine/core/Transform.h"
#include "game/core/Level.h"

// Answer with a typed number: the submit button, or the end of typing in the field (Return,
// or a press elsewhere), compares the field's text with Target written in decimal, as exact
// strings, so "09" or " 9" is not 9. Right shows the right mark at RightPos and reports the
// win at once; wrong shows the wrong mark there. A field left empty by the end of typing is no
// answer, and a press on the submit button that itself ends the typing judges once.
class Level_WriteNum : public Level {
public:
    int Target = 10;
    eng::Ref<eng::InputField> NumText;

    void Submit();

    void Start() override;
    void OnDestroy() override;

    static void Describe(eng::TypeBuilder<Level_WriteNum>& t) {
        t.Base<Level>()
            .Field("Target", &Level_WriteNum::Target)
            .Field("NumText", &Level_WriteNum::NumText)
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
