#include "game/levels/Level_WriteNum.h"

#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

class Level_WriteNumTest : public tap_test::TapWorld {
protected:
    Level_WriteNumTest() {
        level = Make("Level")->AddComponent<Level_WriteNum>();
        host->level = level->gameObject();
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 1, 0});
        eng::GameObject* field = Make("Field");
        field->AddComponent<eng::RectTransform>();
        level->NumText = field->AddComponent<eng::InputField>();
        Frames(1);
    }

    Level_WriteNum* level;
};

TEST_F(Level_WriteNumTest, OnlyTheExactDecimalTextOfTheTargetWins) {
    struct Row {
        const char* text;
        int target;
        bool wins;
    };
    const Row rows[] = {
        {"10", 10, true}, {"10 ", 10, false}, {" 10", 10, false}, {"010", 10, false}, {"", 10, false},
        {"+10", 10, false}, {"10.0", 10, false}, {"9", 9, true}, {"-3", -3, true}, {"0", 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("'") + r.text + "'");
        host->successes = 0;
        level->Target = r.target;
        level->NumText->SetText(r.text);
        level->Submit();
        EXPECT_EQ(host->successes, r.wins ? 1 : 0);
        auto marks = MarksUnder(level->gameObject(), r.wins ? "RightTip" : "WrongTip");
        ASSERT_EQ(marks.size(), 1u) << "one mark, at RightPos";
        EXPECT_EQ(marks[0]->transform()->position(), level->RightPos->position());
        engine->DestroyImmediate(marks[0]);
    }
}

// Typing ends with Return or a press elsewhere; both judge what was typed, as the submit button
// does. The press on the submit button that ends the typing is one answer, not two.
TEST_F(Level_WriteNumTest, TheEndOfTypingJudgesTooAndOnePressOnSubmitJudgesOnce) {
    level->Target = 9;
    auto type = [&](const char* text) {
        level->NumText->SetText("");
        level->NumText->ActivateInputField();
        eng::Input::InjectText(text);
        Frames(1);
    };
    auto wrongMarks = [&] { return MarksUnder(level->gameObject(), "WrongTip").size(); };

    type("0");
    PressKey(eng::Key::Return);
    EXPECT_EQ(wrongMarks(), 1u);
    type("");
    PressKey(eng::Key::Return);
    EXPECT_EQ(wrongMarks(), 1u) << "an empty field is no answer";

    type("7");
    level->NumText->DeactivateInputField();
    Frames(6);
    level->Submit();
    EXPECT_EQ(wrongMarks(), 2u) << "the press that ended the typing and its click are one answer";
    Seconds(0.7f);
    level->Submit();
    EXPECT_EQ(wrongMarks(), 3u) << "the same answer submitted again is judged again";

    type("9");
    PressKey(eng::Key::Return);
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(MarksUnder(level->gameObject(), "RightTip").size(), 1u);
}

} // namespace
