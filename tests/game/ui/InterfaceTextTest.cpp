/*
 * Lays out one Chinese label at many widths and checks that no line after the first starts with a
 * closing punctuation mark. The rule comes in through the registration of the game's types, which
 * installs a line breaker on the engine's text class. That breaker is static, so it is taken out
 * again after the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameTypes.h"
#include "tests/support/TestWorld.h"

namespace {

// The interface's labels break their lines by the game's rules once the game's types are in:
// a Chinese line never starts with closing punctuation, whatever the width.
class InterfaceTextTest : public eng::test::TestWorld {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, so nothing is registered and the test body does not
        // run; TearDown still does.
        if (!eng::FontLibrary::Get().HasFaces()) GTEST_SKIP() << "no fonts on this machine";
        RegisterGameTypes();
    }
    void TearDown() override { eng::Text::SetLineBreaker(nullptr); }
};

TEST_F(InterfaceTextTest, NoLineOfALabelStartsWithClosingPunctuation) {
    eng::GameObject* canvas = Make("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>()->UpdateLayout();
    auto* rect = Make("Label", canvas->transform())->AddComponent<eng::RectTransform>();
    auto* label = rect->gameObject()->AddComponent<eng::Text>();
    label->SetFontSize(36);
    // With best fit off the font stays at 36, so the width alone decides the breaks; vertical
    // overflow keeps lines beyond the rect's height in the layout.
    label->SetBestFit(false);
    label->SetVerticalOverflow(eng::Text::VerticalWrapMode::Overflow);
    const std::string text = "世界上最老套的藏法：地垫底下！好吃！只要路的尽头有奶酪，老鼠哪儿都肯去。";
    // Each mark takes several bytes in UTF-8, so they are compared as strings and not as single
    // chars.
    const char* const closing[] = {"，", "。", "！", "？", "：", "；", "）", "」"};
    label->SetText(text);
    int broken = 0;
    // From 120 to 560 in steps of 8 makes 56 widths.
    for (float width = 120; width <= 560; width += 8) {
        rect->SetSizeDelta({width, 400});
        const auto& lines = label->layout().lines();
        broken += lines.size() > 1;
        // The first line starts where the text does, not at a break, so it is left out. rfind with
        // position 0 tests for a prefix only.
        for (size_t i = 1; i < lines.size(); ++i)
            for (const char* c : closing)
                EXPECT_NE(lines[i].text.rfind(c, 0), 0u) << "width " << width << ": line " << i << " '" << lines[i].text << "'";
    }
    // Without this the test would pass even if the label never broke a line.
    EXPECT_GT(broken, 20) << "the text was broken into lines at most widths";
}

} // namespace
