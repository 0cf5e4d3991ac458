/*
 * Types words into an input field and checks which ones the level accepts as its answer, and what
 * a right or wrong word sets off. Answer puts text into the focused field and ends editing with
 * Return, which makes the level judge it. The accepted word is the authored one, or the current
 * language's text for the answer term when there is one. Language and text sources are static
 * state shared between tests, so they are reset afterwards. A won level takes no further answers,
 * so the tables of words build a fresh level for each row.
 */
#include "game/levels/Level_WriteText.h"

#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/mechanics/ItemState.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

class Level_WriteTextTest : public tap_test::TapWorld {
protected:
    Level_WriteTextTest() {
        // Made without a parent, so it outlives the levels that MakeLevel destroys and replaces.
        picture = Make("Picture")->AddComponent<ItemState>();
        picture->spriteRenderer = picture->gameObject()->AddComponent<eng::SpriteRenderer>();
        picture->Default = std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255));
        // Solved compares sprite pointers, so the two states need separate sprite objects.
        picture->Succ = std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 128));
        MakeLevel("Cat");
    }

    // A level with its own field, started; the last one goes.
    void MakeLevel(const char* answer) {
        if (level) engine->DestroyImmediate(level->gameObject());
        // An earlier row may have left the success picture showing; without this, Solved would be
        // true before a word was typed.
        picture->SetDefault();
        level = Make("Level")->AddComponent<Level_WriteText>();
        host->level = level->gameObject();
        level->Anwser = answer;
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 1, 0});
        eng::GameObject* field = Make("Field", level->transform());
        field->AddComponent<eng::RectTransform>();
        level->Text = field->AddComponent<eng::InputField>();
        // The level starts in this frame, with its authored answer, field and mark position
        // already in place.
        Frames(1);
    }
    // Tests switch to Russian, Turkish or Chinese; a language left behind would change the case
    // rules and texts for the next test.
    ~Level_WriteTextTest() override { eng::LocalizationManager::SetCurrentLanguage("English"); }

    // Types into the focused field and ends editing with Return, as a player would.
    void Answer(const std::string& text) {
        // A wrong word stays in the field, so it is emptied first, or the new letters would join
        // the old ones.
        level->Text->SetText("");
        level->Text->ActivateInputField();
        eng::Input::InjectText(text);
        // Gives the field a frame to take in the injected text before Return ends the editing.
        Frames(1);
        PressKey(eng::Key::Return);
    }
    bool Solved() const { return picture->spriteRenderer->sprite() == picture->Succ; }
    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_WriteText* level = nullptr;
    ItemState* picture;
};

TEST_F(Level_WriteTextTest, TheWordInAnyCaseWinsAfterTheSuccessPictures) {
    int succs = 0;
    level->onSucc.AddListener([&] { ++succs; });
    Answer("cAT");
    EXPECT_TRUE(level->succ());
    EXPECT_TRUE(Solved()) << "the pictures change at once";
    EXPECT_EQ(succs, 1) << "and the scene's reactions start";
    // The pictures change at once, but the right mark and the host's success come between 0.9 and
    // 1 s later.
    Seconds(0.9f);
    EXPECT_TRUE(Marks("RightTip").empty());
    Seconds(0.1f);
    auto right = Marks("RightTip");
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0]->transform()->position(), level->RightPos->position());
    EXPECT_EQ(host->successes, 1);
    // succ() is true here while IsSucc() stays false, so one cannot stand in for the other on this
    // level.
    EXPECT_FALSE(level->IsSucc());
}

TEST_F(Level_WriteTextTest, BlanksCountAndAWrongWordShowsTheWrongMarkAndStays) {
    size_t wrong = 0;
    // In turn: a blank before, after and inside the word, one letter too many, another word, and
    // nothing. The number of marks climbs from 1 to 5 and stays at 5 for the empty text.
    for (const char* typed : {" cat", "cat ", "ca t", "cats", "dog", ""}) {
        SCOPED_TRACE(std::string("'") + typed + "'");
        Answer(typed);
        EXPECT_FALSE(level->succ());
        EXPECT_EQ(level->Text->text(), typed);
        if (*typed) ++wrong;
        EXPECT_EQ(Marks("WrongTip").size(), wrong) << "an empty field is no answer";
    }
    auto marks = Marks("WrongTip");
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.back()->transform()->position(), level->RightPos->position());
    EXPECT_FALSE(Solved());
    // Wrong words do not close the level; the right one still wins after six failed tries.
    Answer("CAT");
    EXPECT_TRUE(level->succ());
}

TEST_F(Level_WriteTextTest, TheCurrentLanguagesCaseRulesApply) {
    struct Row {
        const char* language;
        const char* answer;
        const char* typed;
        bool wins;
    };
    const Row rows[] = {
        {"Russian", "Пианино", "пИАНИНО", true},
        {"Russian", "Пианино", "Пианина", false},
        {"Turkish", "ISIK", "ısık", true},
        {"Turkish", "ISIK", "isik", false},
        {"English", "ISIK", "isik", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.language) + " " + r.typed);
        // The language is set before the level is made, so the level starts and judges under the
        // same one.
        eng::LocalizationManager::SetCurrentLanguage(r.language);
        MakeLevel(r.answer);
        Answer(r.typed);
        EXPECT_EQ(level->succ(), r.wins);
    }
}

TEST_F(Level_WriteTextTest, TheAnswerTermGivesEachLanguageItsOwnWord) {
    auto source = std::make_shared<eng::LanguageSource>();
    source->AddLanguage("English", "en");
    source->AddLanguage("Russian", "ru");
    // The index follows the order of AddLanguage: English is 0 and Russian is 1. English gets no
    // text, which leaves it with the authored word.
    source->Set("Riddle_Answer", 1, "пианино");
    eng::LocalizationManager::AddSource(source);
    struct Row {
        const char* language;
        const char* typed;
        bool wins;
    };
    const Row rows[] = {
        {"Russian", "Пианино", true},
        {"Russian", "piano", false},
        {"English", "Piano", true},  // no English text: the authored word holds
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.language) + " " + r.typed);
        eng::LocalizationManager::SetCurrentLanguage(r.language);
        MakeLevel("piano");
        // The term is set after the level's first frame, so this relies on the level reading it
        // later than its start.
        level->AnwserTerm = "Riddle_Answer";
        Answer(r.typed);
        EXPECT_EQ(level->succ(), r.wins);
    }
    // Sources are registered globally; left in place, these texts would still answer for
    // Riddle_Answer in another test that sets the same term.
    eng::LocalizationManager::ClearSources();
}

TEST_F(Level_WriteTextTest, AnyListedSpellingWinsAndNothingElse) {
    auto source = std::make_shared<eng::LanguageSource>();
    source->AddLanguage("English", "en");
    source->AddLanguage("Chinese", "zh");
    source->AddLanguage("Russian", "ru");
    source->Set("Riddle_Answer", 0, "bottle|a bottle");
    source->Set("Riddle_Answer", 1, "回声|回音|回聲");
    // A bar separates the spellings. The empty piece between the two bars does not stop the one
    // after it from counting, as the row "У Бутылки" shows.
    source->Set("Riddle_Answer", 2, "бутылка||у бутылки");
    eng::LocalizationManager::AddSource(source);
    struct Row {
        const char* language;
        const char* typed;
        bool wins;
    };
    // Each typed text is held against one whole spelling, with case ignored: the full list with
    // its bar, a doubled or trailing blank, a single character of a longer word and a different
    // ending all lose.
    const Row rows[] = {
        {"English", "A Bottle", true},
        {"English", "BOTTLE", true},
        {"English", "bottle|a bottle", false},
        {"English", "a  bottle", false},
        {"English", "bottle ", false},
        {"Chinese", "回聲", true},
        {"Chinese", "回音", true},
        {"Chinese", "回", false},
        {"Russian", "У Бутылки", true},
        {"Russian", "бутылку", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.language) + " '" + r.typed + "'");
        eng::LocalizationManager::SetCurrentLanguage(r.language);
        MakeLevel("bottle");
        level->AnwserTerm = "Riddle_Answer";
        Answer(r.typed);
        EXPECT_EQ(level->succ(), r.wins);
        // No row is empty and each has its own level, so a losing row leaves exactly one mark.
        EXPECT_EQ(Marks("WrongTip").size(), r.wins ? 0u : 1u);
    }
    eng::LocalizationManager::ClearSources();
}

TEST_F(Level_WriteTextTest, DecoysEarnTheWrongMarkUntilTheWordIsFound) {
    eng::GameObject* decoy = Make("Decoy", level->transform());
    decoy->transform()->SetPosition({2, -1, 0});
    // The mark for a decoy appears at the decoy, while a wrong word is marked at RightPos.
    level->OnClick(decoy->transform());
    auto wrong = Marks("WrongTip");
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0]->transform()->position(), decoy->transform()->position());

    Answer("cat");
    level->OnClick(decoy->transform());
    EXPECT_EQ(Marks("WrongTip").size(), 1u);
    // Long enough for the delayed success to arrive, so the second "cat" would show up as a second
    // success if it were judged.
    Seconds(1.5f);
    Answer("cat");
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_WriteTextTest, OutOfPlayNothingIsJudged) {
    // With gaming off, neither a correct word nor a click has an effect.
    host->gaming = false;
    Answer("cat");
    level->OnClick(level->transform());
    EXPECT_FALSE(level->succ());
    EXPECT_TRUE(Marks("WrongTip").empty());
}

} // namespace
