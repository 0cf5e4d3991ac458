/*
 * Plays three levels that are won by erasing a cover, by drawing through a spot, or by one after
 * the other. Build, GiveCover and GiveSpot put a level together, one frame starts it, and presses,
 * moves and releases then work the tools. The pencil reports to the level through onDrawing and
 * onDrawEnd, and the end of a stroke or rub decides whether the final scene starts. Timed waits
 * then follow that scene through the changed picture to the right mark and the host's success.
 * Parts have to be in place before the first frame.
 */
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/Level008.h"
#include "game/levels/Level009.h"
#include "game/levels/Level010.h"
#include "tests/game/mechanics/EraseLevelWorld.h"

namespace {

using eng::Vector2;

// The story levels with their own pencil and eraser, made in code: a person with changed
// pictures, the particles, a cover over a target at the origin (Level008 and Level009) and
// a spot at (1, 2) for the strokes (Level009 and Level010). Every stroke goes through the
// real pencil, bound as the level scene binds it.
class PencilEraserWorld : public mechanics_test::EraseLevelWorld {
protected:
    // Each call returns a new sprite, so a person's pictures differ by pointer although their
    // pixels are the same.
    static std::shared_ptr<eng::Sprite> Dot() { return std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255)); }

    // The levels are matched by field name at compile time, so a level type passed here must have
    // each field this body uses.
    template <typename L> L* Build() {
        L* l = MakeLevel<L>();
        eng::GameObject* person = Make("Person", l->transform());
        l->Person = person->AddComponent<eng::SpriteRenderer>();
        first = Dot();
        l->Person->SetSprite(first);
        l->Person1 = Dot();
        l->StarParticle = Make("Stars", l->transform());
        l->FinalPos = Make("FinalPos", l->transform())->transform();
        l->FinalPos->SetPosition({0, 3, 0});
        // The word template is required because the type of l depends on L; without it the < would
        // be parsed as less-than.
        auto* tool = l->Eraser->template AddComponent<eng::StampTool>();
        tool->brush.size = 0.4f;
        tool->delayBetweenStamps = 0;
        l->Pencil->onDrawEnd.AddListener([l] { l->OnDrawEnd(); });
        return l;
    }
    // The cover is much larger than the target box in its middle, so the target starts out fully
    // hidden.
    template <typename L> void GiveCover(L* l) {
        cover = Cover("Cover", {0, 0}, {2, 1}, l->transform());
        l->Target = TargetBox("Answer", {0, 0}, {0.3f, 0.3f}, l->transform());
    }
    template <typename L> void GiveSpot(L* l) {
        l->DrawPos = Make("Spot", l->transform())->transform();
        l->DrawPos->SetPosition({1, 2, 0});
        // Bound here and not in Build, since Level008 has no spot and is tested without this
        // handler.
        l->Pencil->onDrawing.AddListener([l] { l->OnDrawing(); });
    }
    // A stroke from (-3, -2) through the spot and away to (3, 3), held down at the end.
    void StrokeThroughTheSpot() {
        // The stroke turns at (1.1, 1.9), about 0.14 from the spot at (1, 2), and ends far from
        // it, so the level must remember that the spot was reached. The finger stays down to let a
        // test look before the release.
        Press({-3, -2});
        Move({1.1f, 1.9f}, 0.3f);
        Move({3, 3}, 0.3f);
    }

    // Wrong marks shown since the fixture was made (each mark removes itself after 1 s).
    int Wrongs(Level*) const { return Level::WrongMarksShown() - wrongsBefore; }
    int Rights(Level* l) { return Children(l->gameObject(), "RightTip"); }

    std::shared_ptr<eng::Sprite> first;
    eng::DestructibleSprite* cover = nullptr;
    // Read when the fixture is made, so marks from earlier tests in the same process are
    // subtracted.
    const int wrongsBefore = Level::WrongMarksShown();
};

using PencilEraserLevelsTest = PencilEraserWorld;

TEST_F(PencilEraserLevelsTest, TheEraserIsSelectedAtStartAndTheButtonsSwitchTools) {
    auto* level = Build<Level010>();
    GiveSpot(level);
    // Switched on explicitly, so the check below shows that the level's start turns it off.
    level->StarParticle->SetActive(true);
    Frames(1);
    EXPECT_FALSE(level->Pencil->Enable);
    EXPECT_TRUE(level->Eraser->activeSelf());
    EXPECT_TRUE(level->EraserButton->IsSelect);
    EXPECT_FALSE(level->PencilButton->IsSelect);
    EXPECT_FALSE(level->StarParticle->activeSelf());

    struct Press {
        SelectButton* button;
        bool pencil;
    };
    SelectButton* other = MakeButton("Other", {0, -4}, level->transform());
    // The pencil is chosen again before the last press, so that the unrelated button visibly
    // brings the eraser back.
    for (Press p : {Press{level->PencilButton.Get(), true}, Press{level->EraserButton.Get(), false}, Press{level->PencilButton.Get(), true},
                    Press{other, false}}) {
        SCOPED_TRACE(p.button->name());
        level->OnClickButton(p.button);
        EXPECT_EQ(level->Pencil->Enable, p.pencil);
        EXPECT_EQ(level->Eraser->activeSelf(), !p.pencil);
        EXPECT_EQ(level->PencilButton->IsSelect, p.pencil);
        EXPECT_EQ(level->EraserButton->IsSelect, !p.pencil);
    }
}

TEST_F(PencilEraserLevelsTest, Level008WinsAtTheFirstReleaseThatFindsTheBoardUncovered) {
    auto* level = Build<Level008>();
    GiveCover(level);
    Frames(1);
    Scrub({0, 0}, {0.9f, 0.9f}, 0.15f);
    // Removes what the short rub left of the cover, while the finger is still down from Scrub.
    cover->Clear();
    Frames(3);
    EXPECT_FALSE(level->finalStarted()) << "erased while the finger is down: nothing yet";
    Release();
    EXPECT_TRUE(level->finalStarted());

    // The picture changes between 0.25 and 0.32 s after the release, and the right mark appears
    // between 1.12 and 1.22 s.
    Seconds(0.25f);
    EXPECT_EQ(level->Person->sprite(), first);
    Seconds(0.07f);
    EXPECT_EQ(level->Person->sprite(), level->Person1);
    EXPECT_TRUE(level->StarParticle->activeSelf());
    Seconds(0.8f);
    EXPECT_EQ(Rights(level), 0);
    Seconds(0.1f);
    EXPECT_EQ(Rights(level), 1);
    EXPECT_EQ(host->successes, 1);

    // This is one more release over an uncovered board. The wait is longer than the whole final
    // scene, so a second run would have shown its mark by then.
    Tap({-3, 3});
    Seconds(1.5f);
    EXPECT_EQ(Rights(level), 1) << "the final scene plays once";
    EXPECT_EQ(host->successes, 1);
}

TEST_F(PencilEraserLevelsTest, Level008AnswersDecoysAndDrawingsWithTheWrongMarkAndWipesEveryStroke) {
    auto* level = Build<Level008>();
    GiveCover(level);
    eng::GameObject* photo = Make("Photo", level->transform());
    photo->transform()->SetPosition({2, 2, 0});
    Frames(1);
    level->OnEraseFalse(photo->transform());
    EXPECT_EQ(Wrongs(level), 1) << "rubbing the photo";

    level->OnClickButton(level->PencilButton.Get());
    // The same call left a mark while the eraser was selected; the tool in hand decides.
    level->OnEraseFalse(photo->transform());
    EXPECT_EQ(Wrongs(level), 1) << "pressing the photo with the pencil rubs nothing";
    // A tap with the pencil is too short to be judged as a drawing, but its points are wiped just
    // the same.
    Tap({2, -2});
    EXPECT_EQ(Wrongs(level), 1) << "a tap is no try";
    EXPECT_TRUE(level->Pencil->Points.empty());
    Drag({-3, -2}, {-2, -1});
    EXPECT_EQ(Wrongs(level), 2) << "a drawing means nothing here";
    EXPECT_TRUE(level->Pencil->Points.empty());
    EXPECT_FALSE(level->finalStarted());
}

TEST_F(PencilEraserLevelsTest, Level009CountsOnlyAStrokeThatReachesTheSpotAfterTheCoverIsGone) {
    auto* level = Build<Level009>();
    GiveCover(level);
    GiveSpot(level);
    // Level009 has a second change of the person and a boy, which Build does not fill in.
    level->Person2 = Dot();
    level->Boy = Make("Boy", level->transform())->AddComponent<eng::SpriteRenderer>();
    level->Boy1 = Dot();
    Frames(1);
    level->OnClickButton(level->PencilButton.Get());

    // Glasses drawn on a dusty face; the dust goes while the finger is still down.
    StrokeThroughTheSpot();
    // The stroke has already passed the spot when the cover goes, so its release uncovers the face
    // without counting as the drawing. It also costs a wrong mark.
    cover->Clear();
    Release();
    EXPECT_TRUE(level->step2()) << "the release judges the cover, whichever tool is held";
    EXPECT_EQ(level->Person->sprite(), level->Person1);
    EXPECT_FALSE(level->reached()) << "that stroke reached the spot before step 2";
    EXPECT_FALSE(level->finalStarted());
    EXPECT_EQ(Wrongs(level), 1);
    EXPECT_TRUE(level->Pencil->Points.empty());

    // The very same path counts now, because step 2 had begun before the stroke did.
    StrokeThroughTheSpot();
    EXPECT_TRUE(level->reached());
    EXPECT_FALSE(level->finalStarted()) << "the level is won when that stroke ends";
    Release();
    EXPECT_TRUE(level->finalStarted());
    EXPECT_EQ(Wrongs(level), 1);
    // Person2 and Boy1 show between 0.05 and 0.13 s after the release, and the right mark between
    // 1.23 and 1.33 s.
    Seconds(0.05f);
    EXPECT_EQ(level->Person->sprite(), level->Person1);
    Seconds(0.08f);
    EXPECT_EQ(level->Person->sprite(), level->Person2);
    EXPECT_EQ(level->Boy->sprite(), level->Boy1);
    EXPECT_TRUE(level->StarParticle->activeSelf());
    Seconds(1.1f);
    EXPECT_EQ(Rights(level), 0);
    Seconds(0.1f);
    EXPECT_EQ(Rights(level), 1);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(PencilEraserLevelsTest, Level010IsWonWhenTheStrokeThatCameNearTheSpotEnds) {
    auto* level = Build<Level010>();
    GiveSpot(level);
    level->Target = Make("Chest", level->transform());
    // Hidden first, so that the final scene can be seen revealing it.
    level->Target->SetActive(false);
    Frames(1);
    level->OnClickButton(level->PencilButton.Get());

    // Passing just outside the radius is a miss.
    Press({-3, 2.6f});
    // With y = 2.6 all the way, the stroke comes no closer than 0.6 to the spot at (1, 2), and
    // that is a miss.
    Move({3, 2.6f}, 0.4f);
    Release();
    EXPECT_FALSE(level->reached());
    EXPECT_EQ(Wrongs(level), 1);

    StrokeThroughTheSpot();
    EXPECT_TRUE(level->reached());
    Release();
    EXPECT_TRUE(level->finalStarted());
    // The winning stroke is wiped as well, like the wrong ones.
    EXPECT_TRUE(level->Pencil->Points.empty());
    Seconds(0.35f);
    EXPECT_TRUE(level->Target->activeSelf());
    EXPECT_EQ(level->Person->sprite(), level->Person1);
    // The second line of the X is drawn during the final scene: no mark, no second win.
    Drag({-2, -2}, {2, -2});
    // With the 0.35 s before, this outlasts the final scene, so a second win from the extra line
    // would be counted by now.
    Seconds(1.0f);
    EXPECT_EQ(Wrongs(level), 1);
    EXPECT_EQ(Rights(level), 1);
    EXPECT_EQ(host->successes, 1);
}

} // namespace
