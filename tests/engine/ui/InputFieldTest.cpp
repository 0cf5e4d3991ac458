/*
 * Drives an input field with injected taps, text and keys and checks what it keeps, what it
 * reports and what it leaves for others. The fixture registers itself as the screen keyboard, so
 * requests to show or hide one land in a string, while listeners on the field collect its value
 * changes and finished edits in two lists. A test taps the field to focus it, types, lets a frame
 * run so the input is handled, and then compares those records in order. The last test adds a
 * behaviour that polls the keyboard itself, to show that a focused field uses up what it is given.
 */
#include <gtest/gtest.h>

#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

class InputFieldTest : public UiWorld, public ScreenKeyboard {
protected:
    InputFieldTest() {
        canvas = MakeCanvas();
        field = MakeField("Field", {0, 0});
        field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
        ScreenKeyboard::Set(this);
    }
    ~InputFieldTest() override {
        // A field still focused ends its editing as the world goes; its listeners write
        // into this fixture, so the world must go while the fixture is whole.
        engine.reset();
        // Ending an edit also asks the keyboard to hide, so the fixture stays registered until the
        // world is gone.
        ScreenKeyboard::Set(nullptr);
    }

    // Each request ends in a space, so a run of them compares as one string: a numeric field
    // losing focus to a plain one adds "hide-numeric show ".
    void Request(bool show, bool numeric) override { keyboard += std::string(show ? "show" : "hide") + (numeric ? "-numeric " : " "); }

    // The background image carries the field and takes its presses. Centre is an offset from the
    // middle of the canvas, so fields 300 apart with a height of 80 do not overlap.
    InputField* MakeField(const char* name, Vector2 centre) {
        Image* bg = MakeImage(name, canvas->transform(), centre, {400, 80});
        auto* f = bg->gameObject()->AddComponent<InputField>();
        Text* label = MakeRect("Text", bg->transform(), {0, 0}, {380, 60})->gameObject()->AddComponent<Text>();
        // The texts take no presses, so a tap in the middle of the field lands on the background
        // image.
        label->SetRaycastTarget(false);
        Text* hint = MakeRect("Placeholder", bg->transform(), {0, 0}, {380, 60})->gameObject()->AddComponent<Text>();
        hint->SetText("Enter...");
        hint->SetRaycastTarget(false);
        f->SetTextComponent(label);
        f->SetPlaceholder(hint);
        return f;
    }

    // The whole string arrives within one frame, so the field sees it as one piece of typing and
    // reports one change for it.
    void Type(const char* text) {
        Input::InjectText(text);
        Frames(1);
    }

    Canvas* canvas;
    InputField* field;
    std::vector<std::string> changes, ends;
    std::string keyboard;
};

TEST_F(InputFieldTest, TapFocusesTypingAppendsReturnEnds) {
    // Text typed without focus is dropped, not kept for later: after the tap the field holds only
    // what follows.
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    TapScreen(Centre(field));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(InputField::IsTyping());
    EXPECT_EQ(keyboard, "show ");
    // Focus alone does not hide the placeholder; the first text does.
    EXPECT_TRUE(field->placeholder()->enabled());

    Type("ab");
    Type("ç");
    EXPECT_EQ(field->text(), "abç");
    EXPECT_EQ(field->textComponent()->text(), "abç");
    EXPECT_FALSE(field->placeholder()->enabled());
    // The last character takes more than one byte in UTF-8, so removing a single byte would leave
    // broken text behind.
    PressKey(Key::Backspace);
    EXPECT_EQ(field->text(), "ab") << "a whole character goes";
    // One entry for each frame that changed the text, not one for each character: "ab" came in
    // together. The text typed before focus adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abç", "ab"}));
    EXPECT_TRUE(ends.empty());

    PressKey(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(InputField::IsTyping());
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    EXPECT_EQ(keyboard, "show hide ");
    Type("zz");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, PressOutsideOrALineBreakEndsEditing) {
    Image* submit = MakeImage("Submit", canvas->transform(), {0, -300}, {200, 100});
    std::string seen;
    // Notes the text and the focus at the moment of the click, so a click that came before the end
    // of editing would leave " focused" in the string.
    submit->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { seen = field->text() + (field->isFocused() ? " focused" : ""); });

    TapScreen(Centre(field));
    Type("10");
    // The submit button's press ends editing first, so its click sees the final text.
    TapScreen(Centre(submit));
    EXPECT_EQ(ends, (std::vector<std::string>{"10"}));
    EXPECT_EQ(seen, "10");

    TapScreen(Centre(field));
    // Focusing again keeps the old text and appends to it: "10" takes the 5, the line break ends
    // the edit, and the 7 behind it is dropped.
    Type("5\n7");
    EXPECT_EQ(field->text(), "105");
    EXPECT_EQ(ends.size(), 2u);
    TapScreen(Centre(field));
    // Far from both elements: the field spans 160 to 560 across and 600 to 680 up the screen.
    TapScreen({20, 20});
    EXPECT_EQ(ends.size(), 3u) << "a press on nothing at all";
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterWhatIsTyped) {
    // A limit of 0 means no limit.
    struct Row {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // An integer takes a minus only as its first character, so "-12a3-4" loses the letter and the
    // second minus. The limit counts the minus too: "-123" cut to 2 gives "-1".
    const Row rows[] = {
        {InputField::ContentType::Standard, 0, "Cat 12!", "Cat 12!"},
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputField::ContentType::IntegerNumber, 0, "5-", "5"},
        {InputField::ContentType::IntegerNumber, 0, "--7", "-7"},
        {InputField::ContentType::Alphanumeric, 0, "ab c!1é", "abc1"},
        {InputField::ContentType::Standard, 3, "abcdef", "abc"},
        {InputField::ContentType::IntegerNumber, 2, "-123", "-1"},
    };
    for (const Row& row : rows) {
        // One field serves every row, so the text left by the row before must go first, or typing
        // would append to it.
        field->SetText("");
        field->SetContentType(row.type);
        field->SetCharacterLimit(row.limit);
        TapScreen(Centre(field));
        Type(row.typed);
        EXPECT_EQ(field->text(), row.kept) << row.typed;
        // Ends the edit, so that the next row's tap starts a new one.
        PressKey(Key::Return);
        // Setting the text replaces it and passes the same filter as typing; the field already
        // holds the kept text, so appending would show as a doubled string.
        field->SetText(row.typed);
        EXPECT_EQ(field->text(), row.kept) << "set from code: " << row.typed;
    }
}

TEST_F(InputFieldTest, OnlyTheFocusedFieldTypes) {
    InputField* other = MakeField("Other", {0, 300});
    other->SetContentType(InputField::ContentType::IntegerNumber);
    TapScreen(Centre(other));
    EXPECT_EQ(keyboard, "show-numeric ");
    Type("42");
    TapScreen(Centre(field));
    // The old field lets go of the keyboard before the new one asks for it, and each request
    // carries the kind of the field that made it.
    EXPECT_EQ(keyboard, "show-numeric hide-numeric show ");
    Type("x");
    EXPECT_EQ(other->text(), "42");
    EXPECT_EQ(field->text(), "x");
    EXPECT_EQ(InputField::focused(), field);

    // Hiding a focused field ends its editing.
    field->gameObject()->SetActive(false);
    // Only the fixture's own field has listeners, so the edit of the other one, ended earlier, is
    // not in this list.
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
    EXPECT_FALSE(InputField::IsTyping());
}

TEST_F(InputFieldTest, CaretBlinksWhileFocused) {
    Text* label = field->textComponent();
    EXPECT_FALSE(label->caretVisible());
    TapScreen(Centre(field));
    int on = 0, off = 0;
    // Counts instead of checking set moments, so the blink rate may change: out of 120 frames both
    // states need at least 31.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        (label->caretVisible() ? on : off)++;
    }
    EXPECT_GT(on, 30);
    EXPECT_GT(off, 30);
    PressKey(Key::Return);
    Frames(2);
    EXPECT_FALSE(label->caretVisible());
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

// Reads the keyboard in Update, as a level's key handler would.
class KeyReader : public Behaviour {
public:
    // Gathers the text of all frames until a test clears it, so text seen in two frames would show
    // up twice.
    std::string seen;
    int plusPresses = 0;
    void Update() override {
        seen += Input::inputString();
        if (Input::GetKeyDown(Key::Plus)) ++plusPresses;
    }
};

using InputFieldConsumeTest = InputFieldTest;

TEST_F(InputFieldConsumeTest, TypingIntoAFieldDoesNotReachOtherHandlers) {
    auto* reader = Make("Reader")->AddComponent<KeyReader>();
    // First without focus, to prove that the reader does get this input. Two frames run, so text
    // or a key press that lasted longer than one frame would be counted twice.
    Input::InjectText("a+");
    Input::InjectKey(Key::Plus, true);
    Frames(2);
    EXPECT_EQ(reader->seen, "a+");
    EXPECT_EQ(reader->plusPresses, 1);
    // The key has to come up here, or the second press below would not be a new one and a count of
    // 0 would prove nothing.
    Input::InjectKey(Key::Plus, false);
    Frames(1);

    TapScreen(Centre(field));
    reader->seen.clear();
    reader->plusPresses = 0;
    Input::InjectText("b+");
    Input::InjectKey(Key::Plus, true);
    Frames(2);
    // The field has taken both the text and the key press before the reader's Update could see
    // them.
    EXPECT_EQ(field->text(), "b+");
    EXPECT_EQ(reader->seen, "");
    EXPECT_EQ(reader->plusPresses, 0);
}

} // namespace
} // namespace eng::test
