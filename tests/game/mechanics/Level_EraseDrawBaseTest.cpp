/*
 * Drives an erase-and-draw level through simulated touches and checks which tool is selected and
 * when the eraser cursor is visible. Button presses travel through the pointer router, whose world
 * picker finds the collider under the finger, to onClick and then to the level's OnClickButton. A
 * test first sets the host's flags, then builds the level and runs one frame before it touches
 * anything. The cursor is made on a press, so it is null until then, and some set-ups leave it
 * null for good.
 */
#include "game/mechanics/Level_EraseDrawBase.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"
#include "tests/game/mechanics/ToolLevelWorld.h"

namespace {

using mechanics_test::SelectTint;

class EraseDrawBaseTest : public mechanics_test::ToolLevelWorld {
protected:
    EraseDrawBaseTest() {
        // The buttons are found by their colliders: the screen point is turned into world
        // coordinates and the topmost collider there gives the object, or null where there is
        // none.
        eng::PointerRouter::SetWorldPicker([](eng::Vector2 screen) -> eng::GameObject* {
            eng::Collider2D* c = eng::Physics2D::TopmostAt(ToWorld(screen));
            return c ? c->gameObject() : nullptr;
        });
    }
    // The picker is static and would outlive the fixture, so it is taken out again for the tests
    // that follow.
    ~EraseDrawBaseTest() override { eng::PointerRouter::SetWorldPicker(nullptr); }

    Level_EraseDrawBase* MakeBoundLevel() {
        level = MakeLevel<Level_EraseDrawBase>();
        level->StarParticle = Make("Stars", level->transform());
        other = MakeButton("OtherButton", {0, -4}, level->transform());
        // Each listener captures its own button by value, because the loop variable is gone by the
        // time of a click. The level is read through this at the click.
        for (SelectButton* b : {level->PencilButton.Get(), level->EraserButton.Get(), other})
            b->onClick.AddListener([this, b](eng::Ref<eng::Transform>) { level->OnClickButton(b); });
        return level;
    }

    // The two tools exclude each other, so one flag fixes all six expectations: the pencil's
    // Enable, the eraser object's active state, both IsSelect flags and both tints.
    void ExpectEraserSelected(bool eraser) {
        EXPECT_EQ(level->Pencil->Enable, !eraser);
        EXPECT_EQ(level->Eraser->activeSelf(), eraser);
        EXPECT_EQ(level->PencilButton->IsSelect, !eraser);
        EXPECT_EQ(level->EraserButton->IsSelect, eraser);
        EXPECT_EQ(level->PencilButton->Button->color(), eraser ? eng::Color::White() : SelectTint);
        EXPECT_EQ(level->EraserButton->Button->color(), eraser ? SelectTint : eng::Color::White());
    }

    Level_EraseDrawBase* level = nullptr;
    SelectButton* other = nullptr;
};

TEST_F(EraseDrawBaseTest, StartsWithTheEraserAndTheStarsHidden) {
    MakeBoundLevel();
    Frames(1);
    ExpectEraserSelected(true);
    EXPECT_FALSE(level->StarParticle->activeSelf());
    EXPECT_EQ(level->lastSelectButtonTime(), 0);
}

TEST_F(EraseDrawBaseTest, ThePencilButtonSelectsThePencilAndAnyOtherButtonTheEraser) {
    MakeBoundLevel();
    Frames(1);
    struct Step {
        SelectButton* button;
        bool eraser;
    };
    // The pencil comes twice in a row to show that pressing a selected button keeps it selected
    // instead of toggling it.
    const std::vector<Step> steps = {
        {level->PencilButton.Get(), false}, {other, true}, {level->PencilButton.Get(), false},
        {level->PencilButton.Get(), false}, {level->EraserButton.Get(), true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button->gameObject()->name());
        // The wait moves the clock on, so a time left over from the previous step cannot pass for
        // this one's.
        Seconds(0.2f);
        Press(s.button->transform()->position().xy());
        // Taken while the finger is still down, because the level must record the time of the
        // press, not of the release.
        float pressedAt = eng::Time::time();
        Release();
        ExpectEraserSelected(s.eraser);
        EXPECT_FLOAT_EQ(level->lastSelectButtonTime(), pressedAt);
    }
}

TEST_F(EraseDrawBaseTest, TheButtonReportsItsParentLikeAnyPressEvent) {
    MakeBoundLevel();
    Frames(1);
    eng::Transform* reported = nullptr;
    level->EraserButton->onClick.AddListener([&](eng::Ref<eng::Transform> t) { reported = t.Get(); });
    Tap(level->EraserButton->transform()->position().xy());
    EXPECT_EQ(reported, level->transform());
}

TEST_F(EraseDrawBaseTest, TheCursorShowsOnlyForGroupBPressesInThePlayFieldWithTheHintScreenClosed) {
    struct Case {
        const char* name;
        bool groupA;
        bool hintOpen;
        eng::Vector2 press;
        bool shown;
    };
    // The presses bracket the field's edges: at x = 0, y = -2.6 still shows the cursor and y = -3
    // does not, while y = 5.3 is already too high.
    const Case cases[] = {
        {"group B in the field", false, false, {0.5f, 1}, true},
        {"just inside the bottom edge", false, false, {0, -2.6f}, true},
        {"group A", true, false, {0.5f, 1}, false},
        {"below the field", false, false, {0, -3}, false},
        {"above the field", false, false, {0, 5.3f}, false},
        {"hint screen open", false, true, {0.5f, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        host->groupA = c.groupA;
        host->hintOpen = c.hintOpen;
        MakeBoundLevel();
        Frames(1);
        EXPECT_EQ(level->eraserCursor(), nullptr);  // made lazily

        Press(c.press);
        eng::Transform* cursor = level->eraserCursor();
        // In group A no cursor is made even by a press, so the case ends here, before the checks
        // that dereference it.
        if (c.groupA) {
            EXPECT_EQ(cursor, nullptr);
            Release();
            EXPECT_EQ(level->eraserCursor(), nullptr);
            continue;
        }
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->parent(), level->transform());
        EXPECT_EQ(cursor->gameObject()->activeSelf(), c.shown);

        // Dragged into the field, it follows the finger but keeps the press's verdict.
        Move({1, 2}, 0.1f);
        // For example, a press at (0, -3) followed by a drag to (1, 2) leaves the cursor hidden,
        // although (1, 2) would have shown it if pressed there.
        EXPECT_EQ(cursor->gameObject()->activeSelf(), c.shown);
        EXPECT_NEAR(cursor->position().x, 1, 1e-3);
        EXPECT_NEAR(cursor->position().y, 2, 1e-3);

        Release();
        EXPECT_FALSE(cursor->gameObject()->activeSelf());
    }
}

TEST_F(EraseDrawBaseTest, OnceTheLevelIsWonTheCursorHidesAtOnceAndStaysHidden) {
    host->groupA = false;
    MakeBoundLevel();
    Frames(1);
    Press({0, 1});
    ASSERT_NE(level->eraserCursor(), nullptr);
    EXPECT_TRUE(level->eraserCursor()->gameObject()->activeSelf());
    // The win comes while the finger is still down, so the cursor has to vanish without waiting
    // for a release. The second press then shows that it does not come back.
    level->Succ();
    Frames(1);
    EXPECT_FALSE(level->eraserCursor()->gameObject()->activeSelf());
    Release();
    Press({0, 1});
    EXPECT_FALSE(level->eraserCursor()->gameObject()->activeSelf());
    Release();
}

TEST_F(EraseDrawBaseTest, TheBaseSuccessRoutineReportsNoWin) {
    MakeBoundLevel();
    Frames(1);
    level->Succ();
    // A second is given to the success routine, so that a delayed report would be counted as well.
    Seconds(1);
    EXPECT_TRUE(level->IsSucc());
    EXPECT_EQ(host->successes, 0);
}

TEST_F(EraseDrawBaseTest, WithoutACursorTemplateTheLevelGoesOnWithoutCursor) {
    host->groupA = false;
    host->eraser = std::shared_ptr<eng::Prefab>();
    MakeBoundLevel();
    Frames(1);
    // Two presses, because the second one meets a cursor that is still null after the first has
    // tried to make it.
    Press({0, 1});
    Release();
    Press({0, 1});
    Release();
    EXPECT_EQ(level->eraserCursor(), nullptr);
}

} // namespace
