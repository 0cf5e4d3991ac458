#include "game/levels/Level_WriteNum.h"

#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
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
    ~Level_WriteNumTest() override {
        eng::LocalizationManager::ClearSources();
        eng::LocalizationManager::SetCurrentLanguage("English");
    }

    // The marks and wins one submitted text brings, cleared for the next.
    struct Outcome {
        int wins, rightMarks, wrongMarks;
    };
    Outcome Answer(const std::string& text) {
        host->successes = 0;
        level->NumText->SetText(text);
        level->Submit();
        Seconds(0.7f);
        Outcome o{host->successes, 0, 0};
        for (auto* m : MarksUnder(level->gameObject(), "RightTip")) ++o.rightMarks, engine->DestroyImmediate(m);
        for (auto* m : MarksUnder(level->gameObject(), "WrongTip")) ++o.wrongMarks, engine->DestroyImmediate(m);
        return o;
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

// The letters of a word differ per language: the answer term's text is that language's number.
// A language without a text, or a text that is not a plain number, keeps Target (the latter
// logged as an authoring error).
TEST_F(Level_WriteNumTest, TheTargetTermGivesEachLanguageItsOwnNumber) {
    auto source = std::make_shared<eng::LanguageSource>();
    source->AddLanguage("English", "en");
    source->AddLanguage("Chinese", "zh");
    source->AddLanguage("Russian", "ru");
    source->Set("Count_Answer", 1, "3");
    source->Set("Count_Answer", 2, "07");
    eng::LocalizationManager::AddSource(source);
    level->Target = 11;
    level->TargetTerm = "Count_Answer";
    struct Row {
        const char* language;
        const char* typed;
        bool wins;
    };
    const Row rows[] = {
        {"Chinese", "3", true}, {"Chinese", "11", false}, {"English", "11", true},
        {"English", "3", false}, {"Russian", "11", true}, {"Russian", "07", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.language) + " " + r.typed);
        eng::LocalizationManager::SetCurrentLanguage(r.language);
        Outcome o = Answer(r.typed);
        EXPECT_EQ(o.wins, r.wins ? 1 : 0);
        EXPECT_EQ(o.wrongMarks, r.wins ? 0 : 1);
    }
}

// 14 for "9 o'clock plus 5 hours" is meant well but misses the clock face: no wrong mark and
// no win, only the nudge; other numbers stay wrong, and the target still wins with its reactions.
TEST_F(Level_WriteNumTest, ANearAnswerOnlyNudgesAndTheWinRaisesOnSucc) {
    level->Target = 2;
    level->NearTargets = {14};
    int nudges = 0, reactions = 0;
    level->onNear.AddListener([&] { ++nudges; });
    level->onSucc.AddListener([&] { ++reactions; });

    Outcome o = Answer("14");
    EXPECT_EQ(nudges, 1);
    EXPECT_EQ(o.wins + o.rightMarks + o.wrongMarks, 0);
    o = Answer("014");
    EXPECT_EQ(o.wrongMarks, 1) << "near answers are exact texts too";
    o = Answer("13");
    EXPECT_EQ(o.wrongMarks, 1);
    EXPECT_EQ(nudges, 1);
    EXPECT_EQ(reactions, 0);

    o = Answer("2");
    EXPECT_EQ(o.wins, 1);
    EXPECT_EQ(o.rightMarks, 1);
    EXPECT_EQ(reactions, 1);
}

} // namespace
