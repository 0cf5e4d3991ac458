/*
 * Checks how text is measured, wrapped, split into font runs, placed in the world and drawn.
 * TextLayout measures in pixels, while TextMesh turns the same measures into world units through
 * character size, anchor and transform, so some tests compute an expected box from TextLayout and
 * compare it with TextMesh. The tests that read the screen make a camera, set up the text and run
 * a frame before they read pixels. Many expected sizes are relative to a width or height measured
 * first, which keeps them independent of exact font metrics.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderWorld.h"

namespace eng::test {
namespace {

using TextTest = RenderWorld;

TextMesh* MakeText(GameObject* go, const std::string& text, float fontSize = 50) {
    auto* t = go->AddComponent<TextMesh>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    return t;
}

TEST_F(TextTest, BoundsGrowWithTextAndLineBreaks) {
    TextMesh* t = MakeText(Make("Label"), "");
    EXPECT_EQ(t->bounds().width, 0);
    EXPECT_EQ(t->bounds().height, 0);
    EXPECT_FALSE(t->HasContent());

    const char* growing[] = {"a", "ab", "abc def", "abc defghij"};
    // A zero oneLine means not measured yet: the first string sets it and the later ones are held
    // to it. lastWidth starts at zero, so even "a" must be wider than nothing.
    float lastWidth = 0, oneLine = 0;
    for (const char* s : growing) {
        t->SetText(s);
        SCOPED_TRACE(s);
        EXPECT_GT(t->bounds().width, lastWidth);
        lastWidth = t->bounds().width;
        if (oneLine == 0) oneLine = t->bounds().height;
        EXPECT_FLOAT_EQ(t->bounds().height, oneLine) << "one line keeps one line's height";
    }
    // A fontSize of 50 at characterSize 1 is a line of about half a unit.
    EXPECT_GT(oneLine, 0.5f);
    EXPECT_LT(oneLine, 0.8f);

    t->SetText("abc defghij\nx");
    EXPECT_FLOAT_EQ(t->bounds().width, lastWidth) << "the widest line sets the width";
    EXPECT_NEAR(t->bounds().height, 2 * oneLine, 1e-4f);
    t->SetText("abc defghij\n\n");
    EXPECT_NEAR(t->bounds().height, 3 * oneLine, 1e-4f) << "empty lines count";
    t->SetLineSpacing(2);
    EXPECT_NEAR(t->bounds().height, 5 * oneLine, 1e-4f) << "two steps of two lines plus the last line";

    // Character size and the transform scale the world size.
    t->SetLineSpacing(1);
    t->SetText("abc");
    // Taken at character size 1 and scale 1. The doubled size below gives 2 * w, and the scale of
    // 0.5 then brings it back to w.
    float w = t->bounds().width;
    t->SetCharacterSize(2);
    EXPECT_NEAR(t->bounds().width, 2 * w, 1e-4f);
    t->transform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_NEAR(t->bounds().width, w, 1e-4f);
}

TEST_F(TextTest, AnchorPlacesTheBlockAroundThePosition) {
    GameObject* go = Make("Label");
    go->transform()->SetPosition({2, 1, 0});
    TextMesh* t = MakeText(go, "Anchor");
    // Measured once, because an anchor shifts the block without resizing it.
    float w = t->bounds().width, h = t->bounds().height;
    struct Row {
        TextAnchor anchor;
        float fx, fy;  // where the position sits in the block
    };
    // World y points up, so an upper anchor has fy 1. With UpperLeft the position (2, 1) is the
    // top left corner: xMin is 2 and yMin is 1 - h.
    const Row rows[] = {{TextAnchor::UpperLeft, 0, 1}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerRight, 1, 0},
                        {TextAnchor::UpperCenter, 0.5f, 1}, {TextAnchor::MiddleRight, 1, 0.5f}};
    for (const Row& row : rows) {
        t->SetAnchor(row.anchor);
        Rect b = t->bounds();
        EXPECT_NEAR(b.xMin() + w * row.fx, 2, 1e-4f) << static_cast<int>(row.anchor);
        EXPECT_NEAR(b.yMin() + h * row.fy, 1, 1e-4f) << static_cast<int>(row.anchor);
    }
    // Turned a quarter, the block's width becomes the bounds' height.
    t->SetAnchor(TextAnchor::MiddleCenter);
    go->transform()->SetRotation(90);
    EXPECT_NEAR(t->bounds().height, w, 1e-3f);
    EXPECT_NEAR(t->bounds().width, h, 1e-3f);
}

TEST_F(TextTest, LocalBoundsOfAPartFollowItsLineAlignmentAndSize) {
    TextMesh* t = MakeText(Make("Question"), "Tap the\nanswer now", 40);
    t->SetAnchor(TextAnchor::MiddleCenter);
    const float k = 0.01f;  // world units per pixel at characterSize 1
    Rect block = t->localBounds();
    float lineH = block.height / 2;
    float wide = TextLayout::MeasureWidth("answer now", 40);
    ASSERT_FLOAT_EQ(block.width, wide * k) << "the second line is the widest";

    // Left: the part starts after the advance of what comes before it on its line.
    auto r = t->LocalBoundsOf("now");
    ASSERT_TRUE(r);
    // MeasureAdvance is needed here because MeasureWidth drops the trailing blank, which would put
    // the start of "now" too far left.
    EXPECT_NEAR(r->xMin(), block.xMin() + TextLayout::MeasureAdvance("answer ", 40) * k, 1e-4f);
    EXPECT_NEAR(r->width, TextLayout::MeasureWidth("now", 40) * k, 1e-4f);
    EXPECT_NEAR(r->yMin(), block.yMin(), 1e-4f) << "on the second line";
    EXPECT_NEAR(r->height, lineH, 1e-4f);

    // Centred: a short first line sits in the middle of the block.
    t->SetAlignment(TextAlignment::Center);
    r = t->LocalBoundsOf("Tap");
    ASSERT_TRUE(r);
    // The line's shortfall is split evenly: if wide were 200 and first 140 pixels, the line would
    // start 30 pixels, or 0.3 units, inside the block.
    float first = TextLayout::MeasureWidth("Tap the", 40);
    EXPECT_NEAR(r->xMin(), block.xMin() + (wide - first) / 2 * k, 1e-4f);
    EXPECT_NEAR(r->yMax(), block.yMax(), 1e-4f);
    t->SetAlignment(TextAlignment::Right);
    r = t->LocalBoundsOf("the");
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->xMax(), block.xMax(), 1e-4f);

    // A CJK part in mixed text, and the character size.
    t->SetText("点击答案");
    t->SetCharacterSize(2);
    r = t->LocalBoundsOf("答案");
    ASSERT_TRUE(r);
    // The part is the second half of four equally wide characters, so it ends at the block's right
    // edge and takes half its width.
    EXPECT_NEAR(r->center().x, t->localBounds().xMax() - r->width / 2, 0.02f);
    EXPECT_NEAR(r->width, t->localBounds().width / 2, 0.05f * r->width);

    // Nothing for what the text does not hold on one line.
    t->SetText("Tap the\nanswer");
    // Both words occur, but the line break stands between them, so there is no single box to
    // return.
    EXPECT_FALSE(t->LocalBoundsOf("the answer"));
    EXPECT_FALSE(t->LocalBoundsOf("question"));
    EXPECT_FALSE(t->LocalBoundsOf(""));
}

TEST_F(TextTest, MeasureWidthUsesTheFontThatHasEachCharacter) {
    const float size = 40;
    // CJK characters are a full em wide; without the CJK font they would be narrow boxes.
    float cjk = TextLayout::MeasureWidth("你好世界", size);
    EXPECT_NEAR(cjk, 4 * size, 0.1f * 4 * size);
    float latin = TextLayout::MeasureWidth("abcd", size);
    EXPECT_GT(latin, 1.2f * size);
    EXPECT_LT(latin, 0.75f * cjk);
    EXPECT_NEAR(TextLayout::MeasureWidth("abcd", 2 * size), 2 * latin, 0.05f * 2 * latin) << "width scales with size";
    EXPECT_EQ(TextLayout::MeasureWidth("", size), 0);

    // Trailing blanks are not drawn, so they do not count; a caret after them does.
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth("abcd  ", size), latin);
    // The two blanks must add more than 12 pixels to the advance at this size.
    EXPECT_GT(TextLayout::MeasureAdvance("abcd  ", size), latin + 0.3f * size);
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth("ab\nabcd\na", size), latin) << "widest line";
}

TEST_F(TextTest, MixedScriptsAreSplitIntoRunsOfTheFacesThatDrawThem) {
    TextLayout layout = TextLayout::Make("Hello Привет 你好 🐰", 32);
    ASSERT_EQ(layout.lines().size(), 1u);
    std::set<std::string> faces;
    std::string joined;
    for (auto& run : layout.lines()[0].runs) {
        faces.insert(FontLibrary::Get().FaceName(run.face));
        joined += run.text;
    }
    // The runs in order must give back the whole input, so splitting neither drops nor reorders a
    // character.
    EXPECT_EQ(joined, "Hello Привет 你好 🐰");
    EXPECT_TRUE(faces.count("Noto Sans CJK SC")) << "needs fonts-noto-cjk";
    EXPECT_TRUE(faces.count("Noto Color Emoji")) << "needs fonts-noto-color-emoji";
    EXPECT_GE(faces.size(), 3u);

    TextImage image;
    // Drawn in black, so a bright pixel can only come from a glyph that brings its own colours.
    image.Render(layout, TextAlignment::Left, {0, 0, 0, 1});
    ASSERT_FALSE(image.empty());
    // The rabbit is the last thing drawn and keeps its own colours.
    bool coloured = false;
    for (int y = 0; y < image.height() && !coloured; ++y)
        for (int x = image.width() * 3 / 4; x < image.width(); ++x) {
            Color32 c = image.GetPixel(x, y);
            if (c.a > 200 && (c.r > 100 || c.g > 100 || c.b > 100)) coloured = true;
        }
    EXPECT_TRUE(coloured);
}

TEST_F(TextTest, WrappingBreaksAtBlanksAndBetweenCjkCharacters) {
    const float size = 30;
    float word = TextLayout::MeasureWidth("word", size);
    // Two words and the blank between them fit into 2.5 word widths and three do not, so four
    // words make two lines. The blank at the break stays in the text of the line it ends.
    TextLayout wrapped = TextLayout::Make("word word word word", size, 1, word * 2.5f);
    ASSERT_EQ(wrapped.lines().size(), 2u);
    EXPECT_EQ(wrapped.lines()[0].text, "word word ");
    EXPECT_EQ(wrapped.lines()[1].text, "word word");
    for (auto& line : wrapped.lines()) EXPECT_LE(line.width, word * 2.5f);

    // The limit is narrower than the long word, which is neither cut nor joined with its
    // neighbours.
    TextLayout longWord = TextLayout::Make("a extraordinarily b", size, 1, word);
    ASSERT_EQ(longWord.lines().size(), 3u) << "an over-long word keeps a line of its own";
    EXPECT_EQ(longWord.lines()[1].text, "extraordinarily ");

    float han = TextLayout::MeasureWidth("你", size);
    // Room for four characters and not five, so six split into four and two with no blank to break
    // at.
    TextLayout cjk = TextLayout::Make("你好世界你好", size, 1, han * 4.5f);
    ASSERT_EQ(cjk.lines().size(), 2u);
    EXPECT_EQ(cjk.lines()[0].text, "你好世界");

    TextLayout kept = TextLayout::Make("one\ntwo", size, 1, 10000);
    EXPECT_EQ(kept.lines().size(), 2u) << "explicit breaks stay";
}

TEST_F(TextTest, BrokenUtf8AndMissingGlyphsStillLayOut) {
    // The bytes ff and fe never occur in UTF-8, and e4 bd is a three-byte character without its
    // last byte.
    TextLayout bad = TextLayout::Make(std::string("ok\xff\xfe" "ok\xe4\xbd"), 30);
    ASSERT_EQ(bad.lines().size(), 1u);
    EXPECT_GT(bad.width(), TextLayout::MeasureWidth("okok", 30));
    TextLayout unknown = TextLayout::Make("\U0010FFFD", 30);
    EXPECT_EQ(unknown.lines().size(), 1u);
}

TEST_F(TextTest, AlphaFadesTheTextAndColourRecolours) {
    MakeCamera();
    TextMesh* t = MakeText(Make("Label"), "Same", 60);
    t->SetAnchor(TextAnchor::MiddleCenter);
    // Runs a frame first so that the colour just set is on the screen, then adds up one channel
    // over every second pixel each way in a 200 by 80 block centred on (360, 640).
    auto sum = [&](int channel) {
        Frames(1);
        long total = 0;
        for (int y = 600; y < 680; y += 2)
            for (int x = 260; x < 460; x += 2) {
                Color32 c = RenderSystem::Get().ReadPixel(x, y);
                total += channel == 0 ? c.r : channel == 1 ? c.g : c.b;
            }
        return total;
    };
    t->SetColor({1, 1, 1, 1});
    long lit = sum(0);
    t->SetColor({1, 1, 1, 0.5f});
    long faded = sum(0);
    t->SetColor({1, 1, 1, 0});
    long gone = sum(0);
    EXPECT_GT(lit, 0);
    // Half alpha over a background without red gives half the sum, with a slack of 5 percent of
    // the full sum. The zero expected below confirms that the background adds no red.
    EXPECT_NEAR(faded, lit / 2, lit / 20);
    EXPECT_EQ(gone, 0);
    EXPECT_TRUE(t->HasContent()) << "transparent text still has bounds";

    t->SetColor({0, 0, 1, 1});
    EXPECT_EQ(sum(0), 0);
    EXPECT_NEAR(sum(2), lit, lit / 20) << "a new colour redraws the picture";
}

TEST_F(TextTest, DrawTextPlacesTheBlockInTheRectangleByAnchor) {
    MakeCamera();
    // The overlay pass writes these by reference when a frame is drawn, so they hold the placement
    // only after Frames(1).
    Rect placedCentre, placedCorner;
    RenderSystem::Get().AddOverlayPass([&](Graphics& g) {
        TextStyle style;
        style.fontSize = 40;
        style.anchor = TextAnchor::MiddleCenter;
        // The rectangle spans x 100 to 500 and y 100 to 300, so its centre is (300, 200). Its
        // lower right corner is (500, 100), as y counts up.
        placedCentre = g.DrawText("Toast", style, {100, 100, 400, 200});
        style.anchor = TextAnchor::LowerRight;
        placedCorner = g.DrawText("Toast", style, {100, 100, 400, 200});
    });
    Frames(1);
    EXPECT_NEAR(placedCentre.center().x, 300, 1);
    EXPECT_NEAR(placedCentre.center().y, 200, 1);
    EXPECT_NEAR(placedCorner.xMax(), 500, 1);
    EXPECT_NEAR(placedCorner.yMin(), 100, 1);
    EXPECT_NEAR(placedCentre.width, TextLayout::MeasureWidth("Toast", 40), 1);
    int drawn = 0;
    // Walks the middle row of the centred text and counts bright samples, which shows that glyphs
    // were drawn and not just a rectangle returned.
    for (int x = static_cast<int>(placedCentre.xMin()); x < placedCentre.xMax(); x += 2)
        if (RenderSystem::Get().ReadPixel(x, static_cast<int>(placedCentre.center().y)).r > 128) ++drawn;
    EXPECT_GT(drawn, 5);
}

} // namespace
} // namespace eng::test
