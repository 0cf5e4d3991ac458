#include "game/mechanics/TextWordCollider.h"

#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "game/mechanics/Clickable2d.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Vector2;

// A question whose word "answer" is pressable, as a level that hides its answer in its own
// question builds it: the word's box is a child of the text.
class TextWordColliderTest : public tap_test::TapWorld {
protected:
    TextWordColliderTest() {
        eng::GameObject* q = Make("Question");
        question = q->AddComponent<eng::TextMesh>();
        question->SetText("Tap the answer");
        question->SetFontSize(46);
        question->SetAnchor(eng::TextAnchor::MiddleCenter);
        question->SetAlignment(eng::TextAlignment::Center);
        eng::GameObject* w = Make("Word", q->transform());
        word = w->AddComponent<TextWordCollider>();
        word->Text = question;
        word->Collider = w->AddComponent<eng::BoxCollider2D>();
        word->Word = "answer";
        w->AddComponent<Clickable2d>()->OnClick.AddListener([this] { ++presses; });
        Frames(1);
    }
    ~TextWordColliderTest() override {
        eng::LocalizationManager::SetCurrentLanguage("English");
        eng::LocalizationManager::ClearSources();
    }

    // The centre of a part of the question in the world, as drawn.
    Vector2 At(const char* part) {
        auto box = question->LocalBoundsOf(part);
        EXPECT_TRUE(box) << part;
        return box ? question->transform()->TransformPoint({box->center().x, box->center().y, 0}).xy() : Vector2{};
    }
    int PressesAfterTap(Vector2 at) {
        int before = presses;
        Tap(at);
        return presses - before;
    }

    eng::TextMesh* question;
    TextWordCollider* word;
    int presses = 0;
};

TEST_F(TextWordColliderTest, OnlyTheWordIsPressableAndItsBoxFollowsTheText) {
    EXPECT_EQ(PressesAfterTap(At("answer")), 1);
    EXPECT_EQ(PressesAfterTap(At("Tap")), 0);
    EXPECT_EQ(PressesAfterTap(At("the")), 0);

    // Moved, shrunk and wrapped as the title band does it: the box goes along.
    Vector2 before = At("answer");
    question->transform()->SetPosition({0.5f, 3, 0});
    question->transform()->SetLocalScale({0.6f, 0.6f, 1});
    question->SetText("Tap the\nanswer");
    Frames(1);
    EXPECT_EQ(PressesAfterTap(before), 0);
    EXPECT_EQ(PressesAfterTap(At("answer")), 1);
    EXPECT_EQ(PressesAfterTap(At("Tap")), 0);
    EXPECT_NEAR(word->transform()->position().y, At("answer").y, 1e-3f);
    EXPECT_GT(word->Collider->bounds().width, question->LocalBoundsOf("answer")->width * 0.6f) << "a finger's margin";
}

TEST_F(TextWordColliderTest, TheWordFollowsTheLanguageAndIsOffWhereTheTextLacksIt) {
    auto source = std::make_shared<eng::LanguageSource>();
    source->AddLanguage("English", "en");
    source->AddLanguage("Chinese", "zh");
    source->AddLanguage("Russian", "ru");
    source->Set("Quiz_Answer", 1, "答案");
    source->Set("Quiz_Answer", 2, "ответ");
    eng::LocalizationManager::AddSource(source);
    word->WordTerm = "Quiz_Answer";
    struct Row {
        const char* language;
        const char* question;
        const char* word;
        const char* other;
    };
    const Row rows[] = {
        {"Chinese", "点击答案", "答案", "点击"},
        {"Russian", "Нажми на ответ", "ответ", "Нажми"},
        {"English", "Tap the answer", "answer", "Tap"},  // no English text: the authored word holds
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.language);
        eng::LocalizationManager::SetCurrentLanguage(r.language);
        question->SetText(r.question);
        Frames(1);
        EXPECT_EQ(word->CurrentWord(), r.word);
        EXPECT_EQ(PressesAfterTap(At(r.word)), 1);
        EXPECT_EQ(PressesAfterTap(At(r.other)), 0);
    }

    // A question without the word (the authored English one before its translation comes)
    // has nothing to press until the word is back.
    eng::LocalizationManager::SetCurrentLanguage("Russian");
    question->SetText("Tap the answer");
    Frames(1);
    EXPECT_FALSE(word->Collider->enabled());
    EXPECT_EQ(PressesAfterTap(At("answer")), 0);
    question->SetText("Нажми на ответ");
    Frames(1);
    EXPECT_TRUE(word->Collider->enabled());
    EXPECT_EQ(PressesAfterTap(At("ответ")), 1);
}

} // namespace
