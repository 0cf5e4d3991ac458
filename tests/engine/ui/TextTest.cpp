/*
 * Checks the interface's text with real font faces: measured widths, wrapping and cutting,
 * shrinking to fit, a replaceable line breaker, and where the drawn text and caret land. The
 * fixture makes a canvas, MakeText centres a label on it, and the tests change a property and read
 * layout() again with no frame or layout call between, so the layout has to follow the setters by
 * itself. Glyph widths depend on the fonts found, so widths are compared with other measurements
 * or with the rectangle, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

class TextTest : public UiWorld {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once and the test body is not run, so no test meets the
        // null canvas.
        if (!FontLibrary::Get().HasFaces()) GTEST_SKIP() << "no fonts on this machine";
        canvas = MakeCanvas();
    }
    Text* MakeText(const char* s, Vector2 size, float fontSize = 40) {
        Text* t = MakeRect("Label", canvas->transform(), {0, 0}, size)->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        return t;
    }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, MeasuresWhatItDraws) {
    Text* t = MakeText("LEVEL 7", {600, 100});
    EXPECT_GT(t->preferredWidth(), 0);
    EXPECT_FLOAT_EQ(t->preferredWidth(), TextLayout::MeasureWidth("LEVEL 7", 40));
    EXPECT_FLOAT_EQ(t->layout().width(), t->preferredWidth());
    t->SetFontSize(80);
    // Doubling the size need not double the width exactly. With a width w at size 40, anything
    // from 1.9w to 2.1w passes.
    EXPECT_NEAR(t->preferredWidth(), 2 * TextLayout::MeasureWidth("LEVEL 7", 40), TextLayout::MeasureWidth("LEVEL 7", 40) * 0.1f);
}

TEST_F(TextTest, WrapAndTruncateFollowTheRectangle) {
    const char* words = "one two three four five six seven eight nine ten";
    Text* t = MakeText(words, {200, 1000}, 30);
    size_t wrapped = t->layout().lines().size();
    EXPECT_GE(wrapped, 3u);
    for (auto& line : t->layout().lines()) EXPECT_LE(line.width, 200.5f) << line.text;
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->layout().lines().size(), 1u);

    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    // With best fit on, the text would shrink to fit the low rectangle before losing lines, as the
    // next test shows. Dropped lines can only be seen with it off.
    t->SetBestFit(false);
    const TextLine& second = t->layout().lines()[1];
    // The bottom edge of the second line, measured from the top of the block. One more pixel of
    // height holds two lines but not a third. The sum is taken before the resize, and the line
    // reference is not used after it.
    float twoLines = second.top + second.ascent + second.descent;
    static_cast<RectTransform*>(t->transform())->SetSizeDelta({200, twoLines + 1});
    EXPECT_EQ(t->layout().lines().size(), 2u) << "lines below the rectangle are dropped";
    t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    EXPECT_EQ(t->layout().lines().size(), wrapped);
}

TEST_F(TextTest, ATextThatDoesNotFitShrinksDownToItsSmallestSizeBeforeLinesAreDropped) {
    const char* words = "one two three four five six seven eight nine ten";
    Text* t = MakeText(words, {200, 1000}, 30);
    const TextLine& second = t->layout().lines()[1];
    float twoLines = second.top + second.ascent + second.descent;
    auto* rect = static_cast<RectTransform*>(t->transform());

    rect->SetSizeDelta({200, twoLines + 1});
    EXPECT_LT(t->shownFontSize(), 30);
    // The floor is half the authored size: 30 / 2 = 15.
    EXPECT_GE(t->shownFontSize(), 15);
    EXPECT_FLOAT_EQ(t->fontSize(), 30) << "the authored size stays";
    std::string shown;
    for (auto& line : t->layout().lines()) {
        EXPECT_LE(line.width, 200.5f) << line.text;
        // A wrapped line may keep the space it was broken at. Trailing spaces are cut and the
        // lines joined with one space each, so the result can equal the original string; a line of
        // spaces alone would become empty, as npos + 1 is 0.
        std::string text = line.text.substr(0, line.text.find_last_not_of(' ') + 1);
        shown += (shown.empty() ? "" : " ") + text;
    }
    EXPECT_LE(t->layout().height(), twoLines + 1.5f);
    EXPECT_EQ(shown, words) << "every word is still shown";

    // A single word wider than the rectangle shrinks too.
    t->SetText("Establishmentarian");
    rect->SetSizeDelta({200, 1000});
    EXPECT_LE(t->layout().width(), 200.5f);
    // What does not fit even at the smallest size, half the authored one, is cut as before.
    t->SetText(words);
    // The height of one line at the floor size, plus a pixel. The ten words need more than one
    // line at size 15, so the size stops there and the rest is cut.
    rect->SetSizeDelta({200, TextLayout::Make("one", 15).height() + 1});
    EXPECT_NEAR(t->shownFontSize(), 15, 0.01f);
    EXPECT_EQ(t->layout().lines().size(), 1u);
}

TEST_F(TextTest, TheLineBreakerDecidesWhereWrappedLinesEnd) {
    // The rectangle is far wider than the text, so width alone would give one line. Three lines
    // can only come from the breaker.
    Text* t = MakeText("aaa bbb ccc", {10000, 1000}, 30);
    std::vector<float> widths;
    Text::SetLineBreaker([&](std::string_view text, float maxWidth, const std::function<float(const std::string&)>& width) {
        widths.push_back(maxWidth);
        EXPECT_GT(width("aaa"), 0);
        std::string out(text);
        for (char& c : out)
            if (c == ' ') c = '\n';
        return out;
    });
    ASSERT_EQ(t->layout().lines().size(), 3u);
    EXPECT_EQ(t->layout().lines()[1].text, "bbb");
    EXPECT_FLOAT_EQ(widths.at(0), 10000);
    // The breaker is set on the class, not on one label, and it holds a reference to the local
    // `widths`, so it has to be taken out before the test ends. The text set next differs by a
    // trailing space, so a layout kept for the old string cannot answer for it.
    Text::SetLineBreaker(nullptr);
    t->SetText("aaa bbb ccc ");
    EXPECT_EQ(t->layout().lines().size(), 1u);
}

TEST_F(TextTest, AlignmentPlacesTheBlockAndColourMultiplies) {
    Text* t = MakeText("Hi", {400, 200});
    t->SetColor({1, 1, 1, 0.5f});
    t->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    struct Row {
        TextAnchor anchor;
        bool left, top;
    };
    // The rectangle spans x 160..560 and y 540..740.
    const Row rows[] = {{TextAnchor::UpperLeft, true, true}, {TextAnchor::LowerRight, false, false}};
    for (const Row& row : rows) {
        t->SetAlignment(row.anchor);
        RecordingGraphics g;
        canvas->Draw(g);
        ASSERT_EQ(g.calls.size(), 1u);
        Rect drawn = RecordingGraphics::Bounds(g.calls[0]);
        if (row.left) EXPECT_NEAR(drawn.xMin(), 160, 0.01f);
        else EXPECT_NEAR(drawn.xMax(), 560, 0.01f);
        if (row.top) EXPECT_NEAR(drawn.yMax(), 740, 0.01f);
        else EXPECT_NEAR(drawn.yMin(), 540, 0.01f);
        EXPECT_NEAR(drawn.width, t->preferredWidth(), 0.01f);
        // The label's own alpha times its group's: 0.5 * 0.5 = 0.25.
        EXPECT_NEAR(g.calls[0].vertices[0].color.a, 0.25f, 1e-5f);
    }

    // The loop leaves the label at LowerRight. The caret comes as a second draw call after the
    // text, within 3 pixels of its right edge.
    t->SetCaret(true, Color::Black());
    RecordingGraphics g;
    canvas->Draw(g);
    ASSERT_EQ(g.calls.size(), 2u);
    EXPECT_EQ(g.calls[1].texture, nullptr) << "the caret is a plain bar";
    EXPECT_NEAR(RecordingGraphics::Bounds(g.calls[1]).xMin(), RecordingGraphics::Bounds(g.calls[0]).xMax(), 3.0f)
        << "right after the text";
}

} // namespace
} // namespace eng::test
