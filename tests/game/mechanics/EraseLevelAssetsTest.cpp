#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/erase/DestructibleSprite.h"
#include "game/mechanics/CommonToolSetup.h"
#include "game/mechanics/Level_EraseDrawBase.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Vector2;

// The erase levels' prefabs played in the test world by their solution and wrong-try
// scripts, with the moves of the QA runner that these scripts use (world units). The
// eraser is handed over one frame after the level starts, as the game flow does.
class EraseLevelAssetsTest : public tap_test::TapWorld {
protected:
    Level_EraseDrawBase* Load(const std::string& name) {
        auto* level = InstantiateLevel<Level_EraseDrawBase>(name);
        if (level) CommonToolSetup::SelectOnlyTool(*level, true);
        return level;
    }


    eng::GameObject* Object(const std::string& path) {
        eng::Transform* t = host->level->transform()->Find(path);
        if (!t) ADD_FAILURE() << "no object " << path;
        return t ? t->gameObject() : nullptr;
    }
    eng::DestructibleSprite* Area(const std::string& path) {
        eng::GameObject* go = Object(path);
        return go ? go->GetComponent<eng::DestructibleSprite>() : nullptr;
    }
};

TEST_F(EraseLevelAssetsTest, EachWrongTryShowsTheWrongMarkAndWinsNothingAndTheSolutionThenWins) {
    for (const char* name : {"L001_FindKey", "L006_FoggyMirror", "L013_PeelBanana"}) {
        SCOPED_TRACE(name);
        host->successes = 0;
        Level_EraseDrawBase* level = Load(name);
        ASSERT_NE(level, nullptr);
        // Marks remove themselves after a second, so each is counted as it shows.
        int wrongs = 0;
        level->onWrong.AddListener([&] { wrongs += !MarksUnder(host->level.Get(), "WrongTip").empty(); });
        ASSERT_TRUE(level->TitleText) << "no question text";
        EXPECT_FALSE(level->TitleText->text().empty());
        EXPECT_FALSE(level->PencilButton->gameObject()->activeSelf());
        EXPECT_FALSE(level->Pencil->Enable);

        PlayScript(std::string(name) + ".wrong");
        Frames(2);
        EXPECT_GE(wrongs, 1);
        Seconds(2);
        EXPECT_FALSE(level->IsSucc());
        EXPECT_EQ(host->successes, 0);

        PlayScript(name);
        EXPECT_TRUE(level->IsSucc());
        Seconds(2.5f);
        EXPECT_EQ(host->successes, 1) << "the success animation's closing event reports the win";
        eng::Destroy(host->level.Get());
        Frames(1);
    }
}

TEST_F(EraseLevelAssetsTest, TheFlowerPotGrowsBackAndTheFirstRubHidesTheTutorialFinger) {
    host->guide = true;
    Level_EraseDrawBase* level = Load("L001_FindKey");
    ASSERT_NE(level, nullptr);
    eng::GameObject* demo = Object("Guide/Demo");
    eng::DestructibleSprite* mat = Area("Doormat");
    eng::DestructibleSprite* pot = Area("Pot/Body");
    ASSERT_TRUE(demo && mat && pot);
    int matWhole = mat->SolidPixelCount(), potWhole = pot->SolidPixelCount();
    EXPECT_TRUE(demo->activeSelf());
    Seconds(0.6f);
    EXPECT_LT(mat->SolidPixelCount(), matWhole) << "the finger really rubs the mat";
    Seconds(1.4f);
    EXPECT_EQ(mat->SolidPixelCount(), matWhole) << "and the mat is whole again at the end of the loop";
    EXPECT_FALSE(Object("WrongGuide/Arrow")->activeSelf());

    PlayScript("L001_FindKey.wrong");
    EXPECT_FALSE(demo->activeSelf()) << "the player rubbed: the finger goes";
    EXPECT_EQ(pot->SolidPixelCount(), potWhole) << "the pot grew back when the finger lifted";
    EXPECT_TRUE(Object("WrongGuide/Arrow")->activeSelf()) << "the wrong answer points at the mat";
}

// The player takes over in the middle of the demonstration's rub: what the finger rubbed is
// made whole, and only the player's own stroke is missing from the mat.
TEST_F(EraseLevelAssetsTest, TheTutorialsRubbingLeavesNoPatchWhenThePlayerTakesOver) {
    host->guide = true;
    Level_EraseDrawBase* level = Load("L001_FindKey");
    ASSERT_NE(level, nullptr);
    eng::DestructibleSprite* mat = Area("Doormat");
    int whole = mat->SolidPixelCount();
    Seconds(0.6f);
    ASSERT_LT(mat->SolidPixelCount(), whole) << "the finger is rubbing";
    // A short stroke on the mat's right end, far from where the finger rubs.
    eng::Vector2 at = level->transform()->TransformPoint({1.5f, -1.75f, 0}).xy();
    Press(at);
    Frames(1);
    EXPECT_FALSE(Object("Guide/Demo")->activeSelf());
    Release();
    Frames(2);
    eng::Vector2 demoRub = mat->WorldToPixel(level->transform()->TransformPoint({-0.9f, -1.75f, 0}).xy());
    EXPECT_GE(mat->mask().At(static_cast<int>(demoRub.x), static_cast<int>(demoRub.y)), eng::AlphaMask::SolidAlpha)
        << "no patch where the finger rubbed";
    eng::Vector2 mine = mat->WorldToPixel(at);
    EXPECT_LT(mat->mask().At(static_cast<int>(mine.x), static_cast<int>(mine.y)), eng::AlphaMask::SolidAlpha)
        << "the player's own rub stays";
    EXPECT_LT(mat->SolidPixelCount(), whole);
}

// The first-start screen hides the tutorial while it plays: the rubbing goes with it.
TEST_F(EraseLevelAssetsTest, HidingTheTutorialMidRubMakesTheMatWhole) {
    host->guide = true;
    ASSERT_NE(Load("L001_FindKey"), nullptr);
    eng::DestructibleSprite* mat = Area("Doormat");
    int whole = mat->SolidPixelCount();
    Seconds(0.6f);
    ASSERT_LT(mat->SolidPixelCount(), whole);
    Object("Guide")->SetActive(false);
    EXPECT_EQ(mat->SolidPixelCount(), whole);
}

TEST_F(EraseLevelAssetsTest, OffTheTutorialLevelOneShowsNoFinger) {
    host->guide = false;
    ASSERT_NE(Load("L001_FindKey"), nullptr);
    EXPECT_FALSE(Object("Guide/Demo")->activeSelf());
    eng::DestructibleSprite* mat = Area("Doormat");
    int whole = mat->SolidPixelCount();
    Seconds(1);
    EXPECT_EQ(mat->SolidPixelCount(), whole);
}

TEST_F(EraseLevelAssetsTest, TheMirrorsFogComesBackAfterEveryStrokeThatDidNotWin) {
    Level_EraseDrawBase* level = Load("L006_FoggyMirror");
    ASSERT_NE(level, nullptr);
    eng::DestructibleSprite* fog = Area("Mirror/Fog");
    // Rubbing is counted on a copy under the frame; the frame that is seen is never erased.
    eng::DestructibleSprite* frame = Area("Mirror/FrameTouch");
    EXPECT_FALSE(Object("Mirror/Frame")->GetComponent<eng::DestructibleSprite>());
    int fogWhole = fog->SolidPixelCount(), frameWhole = frame->SolidPixelCount();
    PlayScript("L006_FoggyMirror.wrong");
    Seconds(0.6f);
    EXPECT_EQ(fog->SolidPixelCount(), fogWhole);
    EXPECT_EQ(frame->SolidPixelCount(), frameWhole);
    EXPECT_FALSE(level->IsSucc());
}

// Monkeys peel from the bottom: starting at the top, as people do, peels nothing.
TEST_F(EraseLevelAssetsTest, TheBananaDoesNotPeelFromTheTop) {
    Level_EraseDrawBase* level = Load("L013_PeelBanana");
    ASSERT_NE(level, nullptr);
    PlayScript("L013_PeelBanana.wrong");
    Seconds(1);
    for (const char* band : {"Band0", "Band1", "Band2"}) EXPECT_TRUE(Object(band)->activeSelf()) << band;
    EXPECT_FALSE(level->Anim->GetBool("complete0"));
}

TEST_F(EraseLevelAssetsTest, TheBananasSolutionPeelsItFromTheBottomUp) {
    Level_EraseDrawBase* level = Load("L013_PeelBanana");
    ASSERT_NE(level, nullptr);
    PlayScript("L013_PeelBanana");
    Seconds(1);
    EXPECT_TRUE(level->Anim->GetBool("complete2")) << "all three strips came off";
    EXPECT_TRUE(level->IsSucc());
}

} // namespace
