/*
 * Plays six story levels, built in code, and checks what happens between the winning move and the
 * reported win. A test builds a level, fills the fields it will check, lets one frame pass and
 * only then erases, draws or clicks. RevealWorld holds the builders and the winning moves; the big
 * table test pairs each level with a check of its reveal and runs them all through one timeline.
 * Wrong marks are measured as differences of a running total, right marks as objects found under
 * the level.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/Level_FindMissingSoccer.h"
#include "game/levels/Level_FindMissingStone.h"
#include "game/levels/Level_FindPlaceHideFromRain.h"
#include "game/levels/Level_MakeHerCooler.h"
#include "game/levels/Level_PutDownNewspaper.h"
#include "game/levels/Level_StopShark.h"
#include "tests/game/mechanics/EraseLevelWorld.h"

namespace {

using eng::Vector2;

// The story levels that end on a changed picture, each made in code with what its reveal
// changes: a person or picture with a second sprite, the particles, the objects it shows or
// hides. Erase members have a cover over one target; pencil members a spot at (1, 1).
class RevealWorld : public mechanics_test::EraseLevelWorld {
protected:
    // Each call makes a new sprite. Two dots look alike but differ as pointers, and the reveal
    // checks compare pointers, so a picture that still has its first dot never passes for the
    // changed one.
    static std::shared_ptr<eng::Sprite> Dot() { return std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255)); }

    eng::SpriteRenderer* Picture(const char* name, Level* level) {
        auto* r = Make(name, level->transform())->AddComponent<eng::SpriteRenderer>();
        r->SetSprite(Dot());
        return r;
    }
    eng::GameObject* Part(const char* name, Level* level, bool active) {
        eng::GameObject* go = Make(name, level->transform());
        go->SetActive(active);
        return go;
    }
    // The level comes back with an eraser, one cover and one answer box at the origin, but without
    // the fields of its own reveal. A test that checks the reveal adds those before the first
    // frame.
    template <typename L> L* EraseLevel() {
        L* level = MakeLevel<L>();
        cover = Cover("Cover", {0, 0}, {2, 1}, level->transform());
        level->Targets = {TargetBox("Answer", {0, 0}, {0.3f, 0.3f}, level->transform())};
        GiveEraser(level);
        Common(level);
        return level;
    }
    // The pencil's events are connected to the level by hand here, since no prefab does it;
    // without the two listeners a stroke would not reach the level's judgement.
    template <typename L> L* PencilLevel() {
        L* level = MakeLevel<L>();
        level->DrawPos = Make("Spot", level->transform())->transform();
        level->DrawPos->SetPosition({1, 1, 0});
        level->Pencil->onDrawing.AddListener([level] { level->OnDrawing(); });
        level->Pencil->onDrawEnd.AddListener([level] { level->OnDrawEnd(); });
        Common(level);
        return level;
    }
    // The stars start active, so a check of activeSelf alone would prove nothing; the reveal
    // checks pair it with a change of sprite or of another object.
    void Common(Level_EraseDrawBase* level) {
        level->StarParticle = Part("Stars", level, true);
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({0, 2, 0});
    }
    // Play starts once the level has started.
    void Begin() { Frames(1); }
    void WinByErasing() {
        // The cover goes in one call, so no path of strokes has to be right. The tap at (-3, 3),
        // away from the answer at the origin, then supplies the press and release.
        cover->Clear();
        Tap({-3, 3});
    }
    void WinByDrawing(Level_EraseDrawBase* level) {
        // The eraser is selected at start, so the pencil has to be chosen first. The tap lands
        // about 0.14 units from the spot at (1, 1), near enough to count although it is not exact.
        level->OnClickButton(level->PencilButton.Get());
        Tap({1.1f, 0.9f});
    }

    // Both states have no clip, so only the state's name can be read. SharkAnim has to name a
    // state of this controller: the shark starts in "Swim", and the reveal is seen by its change
    // to "Bump".
    eng::Animator* Shark(Level_StopShark* level) {
        auto controller = std::make_shared<eng::AnimatorController>();
        eng::AnimatorLayerDef layer;
        layer.name = "Base";
        layer.defaultState = "Swim";
        layer.states.push_back({"Swim", nullptr, 1, {}});
        layer.states.push_back({"Bump", nullptr, 1, {}});
        controller->layers.push_back(std::move(layer));
        auto* anim = Make("Shark", level->transform())->AddComponent<eng::Animator>();
        anim->controller = controller;
        level->Shark = anim;
        level->SharkAnim = "Bump";
        return anim;
    }

    // Looks only for marks under the given level, so marks of an earlier level are not counted.
    size_t Rights(Level* level) { return static_cast<size_t>(Children(level->gameObject(), "RightTip")); }
    // Wrong marks shown since the fixture was made (each mark removes itself after 1 s).
    size_t Wrongs() const { return static_cast<size_t>(Level::WrongMarksShown() - wrongsBefore); }

    // Set by EraseLevel and null until then, so WinByErasing may only follow an erase level. It
    // points at the cover of the level built last.
    eng::DestructibleSprite* cover = nullptr;
    // The total belongs to the class Level, not to one level, and runs on from test to test; this
    // is where it stood when the fixture was made.
    const int wrongsBefore = Level::WrongMarksShown();
};

using RevealStoryLevelsTest = RevealWorld;

TEST_F(RevealStoryLevelsTest, EveryMemberRevealsAfterAPauseAndReportsItsWinWithTheRightMarkOneSecondLater) {
    struct Row {
        const char* name;
        // Builds the level, returns it with the check of its reveal and its winning move.
        std::function<Level*(std::function<bool()>&, std::function<void()>&)> build;
    };
    // Three levels are won by erasing, two by drawing and one by a click. Each builder fills in
    // the two functions it is handed; they keep plain pointers to the level and are used only
    // within that row's turn of the loop.
    const std::vector<Row> rows = {
        {"Level_StopShark",
         [this](auto& revealed, auto& win) {
             auto* l = EraseLevel<Level_StopShark>();
             l->Person = Picture("Person", l);
             l->Person1 = Dot();
             eng::Animator* shark = Shark(l);
             revealed = [l, shark] {
                 return l->Person->sprite() == l->Person1 && l->StarParticle->activeSelf() &&
                        shark->GetCurrentAnimatorStateInfo(0).IsName("Bump");
             };
             win = [this] { WinByErasing(); };
             return l;
         }},
        {"Level_FindPlaceHideFromRain",
         [this](auto& revealed, auto& win) {
             auto* l = EraseLevel<Level_FindPlaceHideFromRain>();
             // The two people start in the opposite of their final states, so the check fails
             // unless both are switched.
             l->People1 = Part("Wet", l, true);
             l->People2 = Part("Dry", l, false);
             revealed = [l] { return !l->People1->activeSelf() && l->People2->activeSelf() && l->StarParticle->activeSelf(); };
             win = [this] { WinByErasing(); };
             return l;
         }},
        {"Level_MakeHerCooler",
         [this](auto& revealed, auto& win) {
             auto* l = EraseLevel<Level_MakeHerCooler>();
             l->Girl = Picture("Girl", l);
             l->FinalSprite = Dot();
             l->Cloth = Part("Coat", l, true);
             l->Sweats = Part("Sweat", l, true);
             revealed = [l] {
                 return !l->Cloth->activeSelf() && !l->Sweats->activeSelf() && l->Girl->sprite() == l->FinalSprite &&
                        l->StarParticle->activeSelf();
             };
             win = [this] { WinByErasing(); };
             return l;
         }},
        {"Level_FindMissingSoccer",
         [this](auto& revealed, auto& win) {
             auto* l = PencilLevel<Level_FindMissingSoccer>();
             l->soccer = Picture("Player", l);
             l->soccerSprite1 = Dot();
             l->HiddenItem = Part("Ball", l, false);
             revealed = [l] { return l->soccer->sprite() == l->soccerSprite1 && l->HiddenItem->activeSelf() && l->StarParticle->activeSelf(); };
             win = [this, l] { WinByDrawing(l); };
             return l;
         }},
        {"Level_FindMissingStone",
         [this](auto& revealed, auto& win) {
             auto* l = PencilLevel<Level_FindMissingStone>();
             l->Pic = Picture("Mason", l);
             l->picSprite1 = Dot();
             l->HiddenItem = Part("Stone", l, false);
             revealed = [l] { return l->Pic->sprite() == l->picSprite1 && l->HiddenItem->activeSelf() && l->StarParticle->activeSelf(); };
             win = [this, l] { WinByDrawing(l); };
             return l;
         }},
        {"Level_PutDownNewspaper",
         [this](auto& revealed, auto& win) {
             // This level has no tools, so it is added directly instead of through the erase or
             // pencil builder, and the host has to be told of it here.
             auto* l = Make("Level")->AddComponent<Level_PutDownNewspaper>();
             host->level = l->gameObject();
             l->RightPos = Make("RightPos", l->transform())->transform();
             l->Target = Make("Newspaper", l->transform())->transform();
             l->Pic1 = Picture("Paper", l);
             l->Pic2 = Picture("Reader", l);
             l->Pic1Sprite1 = Dot();
             l->Pic2Sprite1 = Dot();
             revealed = [l] { return l->Pic1->sprite() == l->Pic1Sprite1 && l->Pic2->sprite() == l->Pic2Sprite1; };
             // OnClick itself takes no time, so a frame is run after it to start this row's clock
             // like that of the rows that win by a tap.
             win = [this, l] {
                 l->OnClick(l->Target);
                 Frames(1);
             };
             return l;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets a fresh world before its level is built. The count of successes is set
        // back by hand, or the wins of earlier rows would be added to this one.
        Restart();
        host->successes = 0;
        std::function<bool()> revealed;
        std::function<void()> win;
        Level* level = row.build(revealed, win);
        size_t wrongs = Wrongs();
        Begin();
        // If the check were already true here, seeing it true after the win would say nothing.
        ASSERT_FALSE(revealed());

        // Each winning move ends one frame before the first check.
        win();
        // The checks fall at 0.25, 0.32, 1.12 and 1.22 s after the win, just before and just after
        // the two moments of interest: the reveal at 0.3 s and the right mark at 1.2 s.
        Seconds(0.25f);
        EXPECT_FALSE(revealed()) << "the picture waits 0.3 s";
        Seconds(0.07f);
        EXPECT_TRUE(revealed());
        Seconds(0.8f);
        EXPECT_EQ(Rights(level), 0u) << "the right mark comes 1.2 s after the win";
        EXPECT_EQ(host->successes, 0);
        Seconds(0.1f);
        EXPECT_EQ(Rights(level), 1u);
        EXPECT_EQ(host->successes, 1) << "the win is reported with the right mark";

        // A second winning move changes nothing.
        win();
        // Longer than the whole 1.2 s from win to mark, so a second report would have had time to
        // arrive.
        Seconds(1.5f);
        EXPECT_EQ(Rights(level), 1u);
        EXPECT_EQ(host->successes, 1);
        EXPECT_EQ(Wrongs(), wrongs);
    }
}

// No person, shark or coat is set up in these rows, because the level is not won and no reveal
// runs.
TEST_F(RevealStoryLevelsTest, TheErasedMembersAnswerAPencilDrawingWithTheWrongMarkAndWipeIt) {
    const std::vector<std::pair<const char*, std::function<Level_Erase*()>>> rows = {
        {"Level_StopShark", [this] { return EraseLevel<Level_StopShark>(); }},
        {"Level_FindPlaceHideFromRain", [this] { return EraseLevel<Level_FindPlaceHideFromRain>(); }},
        {"Level_MakeHerCooler", [this] { return EraseLevel<Level_MakeHerCooler>(); }},
    };
    for (const auto& [name, build] : rows) {
        SCOPED_TRACE(name);
        Restart();
        Level_Erase* level = build();
        // The total keeps the marks of earlier rows, so each row compares with its own starting
        // count.
        size_t wrongs = Wrongs();
        // The erase builder leaves the pencil unconnected, so the end of a drawing is passed on to
        // the level here.
        level->Pencil->onDrawEnd.AddListener([level] { level->OnDrawEnd(); });
        Begin();
        level->OnClickButton(level->PencilButton.Get());
        Tap({2, 2});
        EXPECT_EQ(Wrongs(), wrongs) << "a tap is not a drawing";
        Drag({-3, 2}, {-1, 3});
        EXPECT_EQ(Wrongs(), wrongs + 1) << "a cage, a net, an umbrella: drawn, not rubbed";
        EXPECT_TRUE(level->Pencil->Points.empty());
        EXPECT_FALSE(level->IsSucc());
    }
}

TEST_F(RevealStoryLevelsTest, APencilMemberIgnoresStrokesWithTheEraserAndAnswersAMissWithTheWrongMark) {
    auto* level = PencilLevel<Level_FindMissingSoccer>();
    level->HiddenItem = Part("Ball", level, false);
    Begin();
    ASSERT_TRUE(level->Eraser->activeSelf()) << "the eraser is selected at start";
    // This path ends exactly on the spot and would win with the pencil; the next one stays away
    // from it and would be a miss. With the eraser neither counts.
    Drag({0, 0}, {1, 1});
    Drag({-2, -2}, {2, -2});
    EXPECT_FALSE(level->matched());
    EXPECT_EQ(Wrongs(), 0u) << "with the eraser nothing is drawn, right or wrong";

    level->OnClickButton(level->PencilButton.Get());
    Drag({-3, -1}, {-2, -2});
    EXPECT_EQ(Wrongs(), 1u) << "a ball drawn beside the spot";
    EXPECT_TRUE(level->Pencil->Points.empty());
    Tap({-2, 2});
    EXPECT_EQ(Wrongs(), 1u) << "a tap is no try";

    // The stroke starts off the spot, comes within about 0.28 units of it at (0.8, 1.2) and ends
    // more than 4 units away. Passing the spot is remembered until the finger lifts.
    Press({-1, 0});
    Move({0.8f, 1.2f}, 0.2f);
    Move({3, -3}, 0.3f);
    Release();
    EXPECT_TRUE(level->succeeded()) << "the stroke that passed the spot wins when it ends, far away";
    Seconds(1.3f);
    EXPECT_TRUE(level->HiddenItem->activeSelf());
    // The same stroke earned a mark before the win, so the unchanged count comes from the win and
    // not from the path.
    Drag({-3, -1}, {-2, -2});
    EXPECT_EQ(Wrongs(), 1u) << "after the win strokes are only wiped";
}

// The tree is not among the targets, and its click is handed to the level directly, so it needs no
// collider. The win already silences wrong clicks before the reveal has run.
TEST_F(RevealStoryLevelsTest, ThePictureOfTheRainLevelEarnsTheWrongMarkUntilTheCaveIsFound) {
    auto* level = EraseLevel<Level_FindPlaceHideFromRain>();
    eng::GameObject* tree = Part("Tree", level, true);
    Begin();
    level->OnClick(tree->transform());
    EXPECT_EQ(Wrongs(), 1u);
    WinByErasing();
    ASSERT_TRUE(level->IsSucc());
    level->OnClick(tree->transform());
    EXPECT_EQ(Wrongs(), 1u);
}

// The level is started and ready for a click when a test begins. RightPos is left unset: these
// tests let no time pass after a click, so they never come to the right mark.
class PutDownNewspaperTest : public RevealWorld {
protected:
    PutDownNewspaperTest() {
        level = Make("Level")->AddComponent<Level_PutDownNewspaper>();
        host->level = level->gameObject();
        level->Target = Make("Newspaper", level->transform())->transform();
        level->Pic1 = Picture("Paper", level);
        level->Pic2 = Picture("Reader", level);
        level->Pic1Sprite1 = Dot();
        level->Pic2Sprite1 = Dot();
        lamp = Make("Lamp", level->transform())->transform();
        // The level starts in this frame, so its fields have to be set above it.
        Frames(1);
    }
    Level_PutDownNewspaper* level;
    eng::Transform* lamp;
};

// No frame runs between a click and its check, so both the mark and the flag have to be there as
// soon as OnClick returns.
TEST_F(PutDownNewspaperTest, OnlyTheNewspaperWinsAndOnceItIsDownNoTapIsWrong) {
    level->OnClick(lamp);
    level->OnClick(nullptr);
    EXPECT_EQ(Wrongs(), 2u) << "anything else of the picture, or nothing, is wrong";
    EXPECT_FALSE(level->succeeded());

    level->OnClick(level->Target);
    EXPECT_TRUE(level->succeeded());
    EXPECT_FALSE(level->IsSucc()) << "its own flag, not Succ()";
    level->OnClick(lamp);
    EXPECT_EQ(Wrongs(), 2u) << "a wrong tap after the right one shows no mark";
}

// The wrong and the right object are both tried, since play being off has to stop the mark as well
// as the win.
TEST_F(PutDownNewspaperTest, TapsOutsidePlayAreIgnored) {
    host->gaming = false;
    level->OnClick(lamp);
    level->OnClick(level->Target);
    EXPECT_EQ(Wrongs(), 0u);
    EXPECT_FALSE(level->succeeded());
}

} // namespace
