/*
 * Checks how a level is fitted to the screen and how the layout check reports a level that does
 * not fit. Setup builds the screens, a camera and one level, then scales the level and its title
 * into the areas between the screen bands. The tests then move an element under a band, compare
 * the scale with the play area, or overfill the title. The last one measures Chinese wrapping on a
 * text mesh of its own.
 */
#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/core/LevelLayout.h"
#include "game/support/TextUtilities.h"
#include "game/ui/LayoutCheck.h"
#include "game/ui/ScreenBands.h"
#include "tests/game/ui/ScreensWorld.h"

namespace screens_test {
namespace {

class LayoutCheckTest : public ScreensWorld {
protected:
    void SetUp() override {
        MakeScreens();
        // The play screen has to be there because its buttons are among the things that can cover
        // a level's elements.
        eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/screens/GameScreen"), ui->transform());
        camera = Make("Main Camera")->AddComponent<eng::Camera>();
        level = eng::Instantiate(*eng::Resources::LoadPrefab("levels/L004_ThirstyBird/L004_ThirstyBird"));
        // A frame runs before the fit so that the new objects have started, and another after it
        // so that the tests see the settled result.
        Frames(1);
        LevelLayout::Fit(*level, level->GetComponent<::Level>()->TitleText.Get(), *camera);
        Frames(1);
    }

    // Matches a part of a message, so the tests do not depend on its full wording.
    static bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }

    eng::Camera* camera = nullptr;
    eng::GameObject* level = nullptr;
};

TEST_F(LayoutCheckTest, AFittedLevelPassesAndAnElementMovedUnderTheBottomBandIsNamed) {
    EXPECT_TRUE(LayoutCheck::Problems(level, camera).empty());

    eng::Transform* bird = level->transform()->Find("Bird");
    ASSERT_NE(bird, nullptr);
    // The band is turned into screen and then world coordinates, since the bird is placed in the
    // world.
    eng::Rect bottom = ScreenBands::ToWorld(ScreenBands::ToScreen(ScreenBands::Bottom()), *camera);
    // The shift of 2.3 from the band's centre puts the bird under the hint button, so a single
    // move gives both kinds of problem: outside the play area and covered.
    bird->SetPosition({bottom.center().x + 2.3f, bottom.center().y, 0});
    std::vector<std::string> problems = LayoutCheck::Problems(level, camera);
    EXPECT_TRUE(Mentions(problems, "L004_ThirstyBird/Bird")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Mentions(problems, "is not inside the play area"));
    EXPECT_TRUE(Mentions(problems, "covers L004_ThirstyBird/Bird")) << "the hint button sits on it";
}

TEST_F(LayoutCheckTest, TheLevelIsScaledUniformlyIntoThePlayAreaAndItsTitleIntoTheTitleBand) {
    eng::Rect area = LevelLayout::PlayArea(*camera);
    eng::Vector3 scale = level->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, scale.y);
    // The smaller of the two ratios is the largest uniform scale at which both width and height
    // still fit; the larger one would overflow the other side.
    EXPECT_NEAR(std::min(area.width / LevelLayout::ReferenceArea.width, area.height / LevelLayout::ReferenceArea.height), scale.x, 1e-4);
    // The level's own origin has to land on the centre of the play area.
    eng::Vector3 centre = level->transform()->TransformPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, area.center().x, 1e-3);
    EXPECT_NEAR(centre.y, area.center().y, 1e-3);

    auto* title = level->GetComponent<::Level>()->TitleText.Get();
    eng::Rect band = LevelLayout::TitleBand(*camera);
    title->SetText("A very long question that goes on and on, far beyond what one line of the band can hold, and then some more words");
    // The title was fitted during setup with its old text, so the new text needs a fit of its own.
    LevelLayout::FitTitle(*title, band, 1.0f);
    eng::Rect drawn = title->bounds();
    // A text of n lines has n - 1 line breaks.
    EXPECT_LE(std::count(title->text().begin(), title->text().end(), '\n'), LevelLayout::MaxTitleLines - 1);
    EXPECT_GE(drawn.xMin(), band.xMin() - 1e-3);
    EXPECT_LE(drawn.xMax(), band.xMax() + 1e-3);
    EXPECT_LE(drawn.height, band.height + 1e-3);
    EXPECT_LT(title->fontSize(), 46) << "it had to shrink";
}

TEST_F(LayoutCheckTest, ChineseWrapsBetweenCharactersButNeverStartsALineWithClosingPunctuation) {
    auto* mesh = Make("Text")->AddComponent<eng::TextMesh>();
    mesh->SetFontSize(46);
    mesh->SetText("一年中有几个月有二十八天？请仔细想一想，答案会让你吃惊！");
    int lines = TextUtilities::WrapToWidth(mesh, 2.5f);
    EXPECT_GT(lines, 1);
    for (const char* closing : {"？", "，", "！"}) EXPECT_EQ(mesh->text().find(std::string("\n") + closing), std::string::npos) << mesh->text();
    // The text is copied first, because the loop puts each line back into the same mesh to measure
    // it.
    std::string text = mesh->text();
    size_t start = 0;
    // Walks the lines between breaks; the last one has no break after it and leaves the loop
    // through the break below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        mesh->SetText(line);
        // size() counts bytes, and a Chinese character takes three, so lines of up to two
        // characters are not measured. The others may exceed the limit by 0.5.
        if (line.size() > 6) {
            EXPECT_LE(mesh->localBounds().width, 2.5f + 0.5f) << line;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

} // namespace
} // namespace screens_test
