#pragma once
#include "engine/render/TextMesh.h"
#include "engine/core/Transform.h"
#include "game/core/Level.h"

// Answer with a number on a counter: plus, minus (not below 0) and clear buttons change
// it, submit checks it against Target. NumText always shows the counter. A right submit
// shows the right mark on the counter, raises onSucc and reports the win at once; a wrong
// one earns the wrong mark there (raising onWrong), and the counter keeps its value either way.
class Level_InputNum : public Level {
public:
    int Target = 10;
    eng::Ref<eng::TextMesh> NumText;

    int value() const { return m_value; }

    void Increase();
    void Decrease();
    void Clear();
    void Submit();

    void Start() override;

    static void Describe(eng::TypeBuilder<Level_InputNum>& t) {
        t.Base<Level>()
            .Field("Target", &Level_InputNum::Target)
            .Field("NumText", &Level_InputNum::NumText)
            .Method("Increase", &Level_InputNum::Increase)
            .Method("Decrease", &Level_InputNum::Decrease)
            .Method("Clear", &Level_InputNum::Clear)
            .Method("Submit", &Level_InputNum::Submit);
    }

private:
    void Show();
    eng::Vector3 MarkPos() const;

    int m_value = 0;
};
