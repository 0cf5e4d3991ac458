#pragma once
#include "engine/ui/InputField.h"
#include "engine/core/Transform.h"
#include "game/core/Level.h"

// Answer with a typed number: the submit button compares the field's text with Target
// written in decimal, as exact strings, so "09" or " 9" is not 9. Right shows the right
// mark at RightPos and reports the win at once; wrong shows the wrong mark there.
class Level_WriteNum : public Level {
public:
    int Target = 10;
    eng::Ref<eng::InputField> NumText;

    void Submit();

    static void Describe(eng::TypeBuilder<Level_WriteNum>& t) {
        t.Base<Level>()
            .Field("Target", &Level_WriteNum::Target)
            .Field("NumText", &Level_WriteNum::NumText)
            .Method("Submit", &Level_WriteNum::Submit);
    }
};
