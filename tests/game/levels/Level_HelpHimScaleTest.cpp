/*
 * Tests a level where a man is pinched smaller until he is small enough to hide, which wins and
 * swaps in the hidden pictures of man and lion. Touches change the distance between two fingers,
 * and the ratio of new to old distance multiplies his scale; one test passes that factor straight
 * to ApplyPinch. The start scale is the upper limit, so the level must run a frame before the
 * first pinch. Drops and clicks on a decoy earn wrong marks.
 */
#include "game/levels/Level_HelpHimScale.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector3;

std::shared_ptr<eng::Sprite> Pixel(uint8_t v) { return std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, v)); }

// The man at (0, -1), drawn at scale 0.9; the lion beside him; a bush as the decoy.
class Level_HelpHimScaleTest : public drag_test::DragWorld {
protected:
    Level_HelpHimScaleTest() {
        level = Make("Level")->AddComponent<Level_HelpHimScale>();
        host->level = level->gameObject();
        eng::GameObject* man = Make("Man", level->transform());
        man->transform()->SetPosition({0, -1, 0});
        // The start scale differs from 1, so the tests can tell the upper limit of 0.9 from the
        // scale of 1 set by the win.
        man->transform()->SetLocalScale({0.9f, 0.9f, 1});
        level->Target = man->transform();
        level->People = man->AddComponent<eng::SpriteRenderer>();
        level->Lion = Make("Lion", level->transform())->AddComponent<eng::SpriteRenderer>();
        level->PeopleSprite = Pixel(10);
        level->LionSprite = Pixel(20);
        level->RightPos = Make("RightPos", level->transform())->transform();
        Frames(1);
    }

    float Scale() const { return level->Target->localScale().x; }
    bool Hidden() const { return level->People->sprite() == level->PeopleSprite && level->Lion->sprite() == level->LionSprite; }

    Level_HelpHimScale* level;
};

TEST_F(Level_HelpHimScaleTest, TwoFingersPinchingShrinkHimAndSpreadingNeverGrowsHimPastHisStart) {
    EXPECT_FLOAT_EQ(level->startScale(), 0.9f);
    TouchDown(0, {-2, 0});
    TouchDown(1, {2, 0});
    TouchMove(0, {-1.6f, 0});
    TouchMove(1, {1.6f, 0});
    // The fingers go from 4 apart to 3.6 and then 3.2. The two factors multiply to 0.8, and 0.9 x
    // 0.8 = 0.72.
    EXPECT_NEAR(Scale(), 0.72f, 1e-4f) << "fingers 0.8 as far apart";
    EXPECT_EQ(level->Target->localScale(), Vector3(Scale(), Scale(), Scale())) << "uniform";
    TouchMove(0, {-3, 0});
    TouchMove(1, {3, 0});
    // Going from 3.2 to 6 apart would give 0.72 x 1.875 = 1.35, so the limit of 0.9 takes hold.
    EXPECT_FLOAT_EQ(Scale(), 0.9f) << "no bigger than at the start";
    TouchUp(0);
    TouchUp(1);
    EXPECT_FALSE(level->IsSucc());

    TouchDown(0, {-2, 0});
    TouchDown(1, {2, 0});
    // The distance falls from 4 to 2.6, which gives 0.585 and no win yet. The second finger then
    // brings it to 1.2, where 0.9 x 0.3 = 0.27 lies below the hiding size.
    TouchMove(0, {-0.6f, 0});
    TouchMove(1, {0.6f, 0});
    EXPECT_TRUE(level->IsSucc());
    EXPECT_EQ(level->Target->localScale(), Vector3(1, 1, 1)) << "his hidden picture is drawn at scale 1";
    EXPECT_TRUE(Hidden());
    TouchUp(0);
    TouchUp(1);
    Seconds(0.7f);
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(MarksUnder(level->gameObject(), "RightTip").size(), 1u);
}

TEST_F(Level_HelpHimScaleTest, ScaleStepsAtTheEdges) {
    struct Row {
        float start;
        float factor;
        float scale;  // after the step, before any win
        bool wins;
    };
    // The winning rows expect scale 1, because the win resets the man's scale within the same
    // step. In the third row 0.38 x 0.99 = 0.3762, just under the limit.
    const Row rows[] = {
        {0.9f, 1.0009f, 0.9f, false},        // jitter
        {0.5f, 0.38f / 0.5f, 0.38f, false},  // exactly the hiding size: not yet
        {0.38f, 0.99f, 1, true},             // just below it
        {0.9f, 0.1f, 1, true},               // clamped to 0.3, which is small enough
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.start) + " x " + std::to_string(r.factor));
        // The rows bind Target alone, so the win must also work without renderers, sprites or a
        // RightPos.
        auto* l = Make("Level")->AddComponent<Level_HelpHimScale>();
        host->level = l->gameObject();
        l->Target = Make("Man", l->transform())->transform();
        l->Target->SetLocalScale({0.9f, 0.9f, 1});
        // The frame records 0.9 as the start scale. The row's own scale is set after it, so that
        // the upper limit stays the same for all rows.
        Frames(1);
        l->Target->SetLocalScale({r.start, r.start, 1});
        l->ApplyPinch(r.factor);
        EXPECT_NEAR(l->Target->localScale().x, r.scale, 1e-6f);
        EXPECT_EQ(l->IsSucc(), r.wins);
    }
}

TEST_F(Level_HelpHimScaleTest, DecoysEarnTheWrongMarkAndOutOfPlayNothingMoves) {
    DragMove* bush = MakeDraggable("Bush", {2, 2}, level->transform());
    bush->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
    bush->onClick.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
    Frames(1);
    Drag({2, 2}, {0, -1}, 0.1f);
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip").size(), 1u);
    // The bush has stayed where it was dropped, on the man, so this tap hits it and adds two marks
    // to the first.
    Tap({0, -1});
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip").size(), 3u) << "a tap is a drop and a click";

    host->gaming = false;
    // Half of 0.9 is 0.45, which is a visible change but no win, so an unchanged scale shows that
    // the pinch was ignored.
    level->ApplyPinch(0.5f);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    level->OnClick(bush->transform());
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip").size(), 3u);
}

} // namespace
