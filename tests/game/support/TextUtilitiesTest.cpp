#include "game/support/TextUtilities.h"

#include <algorithm>
#include <string>

#include "engine/render/TextMesh.h"
#include "tests/support/TestWorld.h"

namespace {

class WordWrapTest : public eng::test::TestWorld {
protected:
    WordWrapTest() {
        mesh = Make("Title")->AddComponent<eng::TextMesh>();
        mesh->SetFontSize(50);
    }
    // The world width the text has when drawn unturned.
    float Width(const std::string& text) {
        float rotation = mesh->transform()->rotation();
        mesh->transform()->SetRotation(0);
        std::string kept = mesh->text();
        mesh->SetText(text);
        float w = mesh->bounds().width;
        mesh->SetText(kept);
        mesh->transform()->SetRotation(rotation);
        return w;
    }
    std::string Wrap(const std::string& text, float maxLength) {
        mesh->SetText(text);
        TextUtilities::WordWrap(mesh, maxLength);
        return mesh->text();
    }
    eng::TextMesh* mesh;
};

TEST_F(WordWrapTest, BreaksBeforeTheWordThatWouldOverflow) {
    ASSERT_GT(Width("Find"), 0) << "needs a font";
    float twoWords = Width("Find the");
    ASSERT_GT(Width("Find the cat"), twoWords);
    struct Row {
        const char* what;
        const char* text;
        float maxLength;
        const char* expected;
    };
    // A broken line keeps the blank that followed its last word; trailing blanks take no room.
    const Row rows[] = {
        {"all fit", "Find the cat", 100, "Find the cat"},
        {"blanks survive", "Find  the cat ", 100, "Find  the cat"},
        {"second line", "Find the cat", twoWords + 0.01f, "Find the \ncat"},
        {"first word too wide", "Find the cat", Width("Fi"), "\nFind \nthe \ncat"},
        {"empty", "", 1, ""},
    };
    for (const Row& row : rows) EXPECT_EQ(Wrap(row.text, row.maxLength), row.expected) << row.what;
}

TEST_F(WordWrapTest, MeasuresUnturnedAndKeepsTheRotation) {
    float twoWords = Width("Find the");
    mesh->transform()->SetRotation(90);
    EXPECT_EQ(Wrap("Find the cat", twoWords + 0.01f), "Find the \ncat");
    EXPECT_FLOAT_EQ(mesh->transform()->rotation(), 90);
}

TEST_F(WordWrapTest, WidthIsInWorldUnitsAfterScale) {
    float oneLine = Width("Find the cat") + 0.01f;
    EXPECT_EQ(Wrap("Find the cat", oneLine), "Find the cat");
    mesh->transform()->SetLocalScale({2, 2, 1});
    EXPECT_NE(Wrap("Find the cat", oneLine).find('\n'), std::string::npos) << "twice as wide in the world";
    TextUtilities::WordWrap(nullptr, 1);
}

// Line breaking measured by code points, ten units each, so that each case reads as the lines it
// gives. Chinese breaks between any two characters, except before closing and after opening
// punctuation; a dash after a blank stays with the word before it.
TEST(BreakLinesTest, LinesEndWhereTheLanguageAllows) {
    auto width = [](const std::string& s) {
        float n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n * 10;
    };
    struct Row {
        const char* text;
        float maxWidth;
        const char* lines;
    };
    const Row rows[] = {
        {"one two three", 70, "one two\nthree"},
        {"世界上最老套的藏法：地垫底下！", 60, "世界上最老套\n的藏法：地垫\n底下！"},
        {"好吃！只要路", 20, "好\n吃！\n只要\n路"},
        {"看这里（很近）吧", 40, "看这里\n（很近）\n吧"},
        {"Старейший тайник — под ковриком!", 160, "Старейший\nтайник — под\nковриком!"},
        {"first\nsecond line", 60, "first\nsecond\nline"},
        {"Antidisestablishment ok", 50, "Antidisestablishment\nok"},
    };
    for (const Row& row : rows) {
        int count = 0;
        std::string out = TextUtilities::BreakLines(row.text, row.maxWidth, width, &count);
        EXPECT_EQ(out, row.lines) << row.text;
        EXPECT_EQ(count, 1 + static_cast<int>(std::count(out.begin(), out.end(), '\n'))) << row.text;
    }
}

} // namespace
