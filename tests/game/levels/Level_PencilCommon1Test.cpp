/*
 * Checks how the pencil level judges a stroke in each drawing mode, and what follows the verdict:
 * the win event, the animator flags, the walker and the eraser's limit. Most tests skip the pencil
 * and put points straight into Pencil->Points, then call OnDrawEnd, which is also wired to the
 * pencil's onDrawEnd for the tests that really drag. Since a win is final for a level, the tables
 * of strokes either rebuild the level for each row or keep the winning row last.
 */
#include "game/levels/Level_PencilCommon1.h"

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/CommonToolSetup.h"
#include "tests/game/mechanics/ToolLevelWorld.h"

namespace {

using Stroke = std::vector<eng::Vector3>;

// World with one pencil level whose regions are plain boxes. Mode is left to each test, which sets
// it and then runs a frame before judging.
class PencilCommon1Test : public mechanics_test::ToolLevelWorld {
protected:
    PencilCommon1Test() { Build(); }

    // Kept apart from the constructor so that Fresh can call it again after a Restart. It
    // overwrites the level pointer, so pointers taken from an earlier level must not be used
    // afterwards.
    void Build() {
        level = MakeLevel<Level_PencilCommon1>();
        level->Pencil->onDrawEnd.AddListener([this] { level->OnDrawEnd(); });
        level->onSucc.AddListener([this] { ++succEvents; });
        level->StartPos = Box("Start", {-2, 0}, {1, 1});
        level->EndPos = Box("End", {2, 0}, {1, 1});
        level->Area = Box("Area", {0, 3}, {2, 2});
        level->Area1 = Box("Area1", {0, 0}, {6, 2});
        // The position in this list matters: a stroke that fits entry 1 raises the animator flag
        // "extra1".
        level->ExtraAreas = {Box("Extra0", {-2.5f, -3}, {1, 1}), Box("Extra1", {2.5f, -3}, {1, 1})};
        auto* anim = level->gameObject()->AddComponent<eng::Animator>();
        // The controller has the flags but no transitions, so no animation plays to its end and
        // tests have to call OnSuccAnimFinish themselves.
        anim->controller = eng::AnimatorController::FromJson(nlohmann::json::parse(R"({
            "parameters": [{"name": "succ"}, {"name": "extra0"}, {"name": "extra1"}],
            "default": "Idle", "states": [{"name": "Idle"}]})"), "test controller");
        level->Anim = anim;
    }

    // Takes the centre and the full size, so {2, 2} at {0, 3} covers x from -1 to 1 and y from 2
    // to 4.
    eng::Collider2D* Box(const char* name, eng::Vector2 at, eng::Vector2 size) {
        eng::GameObject* go = Make(name, level->transform());
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    eng::Transform* Link(eng::Vector2 at) {
        eng::Transform* t = Make("Star", level->transform())->transform();
        t->SetPosition(at);
        return t;
    }

    // A hand-made stroke ends as the pencil's would.
    bool Judge(const Stroke& stroke) {
        level->Pencil->Points = stroke;
        level->OnDrawEnd();
        // Holds for right and wrong strokes alike, but not with a Walker set, where the road stays
        // until it is walked. The walker test therefore does not use this helper.
        EXPECT_TRUE(level->Pencil->Points.empty());
        return level->IsSucc();
    }

    Level_PencilCommon1* level;
    // Counts onSucc over the whole test and is not reset by Build.
    int succEvents = 0;
};

struct StrokeCase {
    const char* name;
    Stroke stroke;
    bool right;
};

// Each case needs a level that has not won yet: a fresh one per row.
class PencilCommon1ModeTest : public PencilCommon1Test {
protected:
    // Runs each row on its own level. The configure callback comes after Fresh, because it has to
    // change the new level, and before the first frame, so the level starts with its final setup.
    void Expect(DrawMode mode, const std::vector<StrokeCase>& cases, const std::function<void()>& configure = {}) {
        for (const StrokeCase& c : cases) {
            SCOPED_TRACE(c.name);
            Level_PencilCommon1* fresh = Fresh();
            fresh->Mode = mode;
            if (configure) configure();
            Frames(1);
            EXPECT_EQ(Judge(c.stroke), c.right);
        }
    }
    Level_PencilCommon1* Fresh() {
        Restart();
        Build();
        return level;
    }
};

TEST_F(PencilCommon1Test, StartsWithNoToolUntilTheGameFlowPicksThePencil) {
    // CommonToolSetup stands for the game flow here. In the first frame the level puts both tools
    // away, and in the second the setup picks the pencil.
    auto* setup = Make("Host")->AddComponent<CommonToolSetup>();
    setup->Level = level;
    setup->UseErase = false;
    Frames(1);
    EXPECT_FALSE(level->Pencil->Enable);
    EXPECT_FALSE(level->Eraser->activeSelf());
    EXPECT_FALSE(level->PencilButton->IsSelect);
    EXPECT_FALSE(level->EraserButton->IsSelect);
    EXPECT_TRUE(level->PencilButton->gameObject()->activeSelf());
    Frames(1);
    EXPECT_TRUE(level->Pencil->Enable);
    EXPECT_FALSE(level->Eraser->activeSelf());
    // With UseErase off there is nothing to choose between, so both buttons disappear.
    EXPECT_FALSE(level->PencilButton->gameObject()->activeSelf());
    EXPECT_FALSE(level->EraserButton->gameObject()->activeSelf());
}

// The walker goes the way the line was drawn, not straight across: through the detour, from the
// start's end of the stroke even when it was drawn from the end, and the win comes after it.
TEST_F(PencilCommon1Test, AWalkerWalksTheDrawnLineFromStartToEndBeforeTheWin) {
    level->Mode = DrawMode::StartToEnd;
    eng::Transform* mouse = Make("Mouse", level->transform())->transform();
    mouse->SetPosition({-2, 0});
    auto* picture = mouse->gameObject()->AddComponent<eng::SpriteRenderer>();
    level->Walker = mouse;
    level->WalkSpeed = 4;
    Frames(1);
    // Drawn from the end, over a hill two units up.
    level->Pencil->Points = {{2.2f, 0}, {1, 2}, {0, 2}, {-1, 2}, {-2.2f, 0}};
    level->OnDrawEnd();
    ASSERT_TRUE(level->IsSucc());
    EXPECT_FALSE(level->Pencil->Points.empty()) << "the road stays drawn while it is walked";
    ASSERT_GE(level->WalkPath().size(), 4u);
    EXPECT_NEAR(level->WalkPath().front().x, -2, 1e-4f);
    EXPECT_NEAR(level->WalkPath().back().x, 2, 1e-4f);

    float highest = -10;
    bool turned = false;
    // The road is roughly 6.5 units long, about 1.6 s at speed 4. The cap of 240 frames leaves
    // ample room and keeps a walker that never arrives from hanging the test.
    for (int frame = 0; frame < 240 && eng::Vector2::Distance(mouse->position().xy(), {2, 0}) > 1e-3f; ++frame) {
        Frames(1);
        highest = std::max(highest, mouse->position().y);
        turned = turned || picture->flipX();
        EXPECT_EQ(host->successes, 0) << "no win while walking";
    }
    EXPECT_NEAR(mouse->position().x, 2, 1e-3f);
    // A straight walk between the boxes would stay at y = 0.
    EXPECT_GT(highest, 1.9f) << "over the hill, as drawn";
    EXPECT_FALSE(turned) << "it faced the way it went, forward all along";
    Frames(2);
    EXPECT_TRUE(level->Pencil->Points.empty()) << "the road goes once walked";
}

TEST_F(PencilCommon1Test, StartToEndNeedsBothRegionsInAnyOrder) {
    level->Mode = DrawMode::StartToEnd;
    Frames(1);
    // The winning row has to stay last: IsSucc remains true after it, and any later row would seem
    // right as well.
    const std::vector<StrokeCase> cases = {
        {"only the start", {{-2, 0}, {-1.8f, 0.2f}, {-1, 1}}, false},
        {"only the end", {{2, 0}, {1, 1}, {0, 1}}, false},
        {"neither, inside Area1 with NeedInArea", {{-1, 0}, {0, 0}, {1, 0}}, false},
        {"end to start, nothing between", {{2.3f, 0.3f}, {-2.3f, -0.3f}}, true},
    };
    // Area1 covers x from -3 to 3 and y from -1 to 1. The third row lies wholly inside it and
    // still fails, so being in the area does not replace touching both regions.
    level->NeedInArea = true;
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Judge(c.stroke), c.right);
    }
    EXPECT_EQ(succEvents, 1);
}

TEST_F(PencilCommon1ModeTest, ClosedInAreaWantsEveryPointInsideAndTheLeastSize) {
    // Width and height are each measured over the whole stroke: 0.31 by 0.31 passes, while 0.2 by
    // 1 and 1 by 0.1 fail. The ends need not meet, but more than two points are needed, even when
    // two would span 1 by 1.
    Expect(DrawMode::ClosedInArea, {
        {"a small loop", {{-0.5f, 2.5f}, {0.5f, 2.5f}, {0.5f, 3.5f}, {-0.5f, 3.5f}}, true},
        {"open, just over the least size", {{0, 3}, {0.31f, 3}, {0.31f, 3.31f}}, true},
        {"too narrow", {{0, 2.5f}, {0.2f, 3}, {0.1f, 3.5f}}, false},
        {"too flat", {{-0.5f, 3}, {0, 3.1f}, {0.5f, 3}}, false},
        {"two points", {{-0.5f, 2.5f}, {0.5f, 3.5f}}, false},
        {"one point outside", {{-0.5f, 2.5f}, {0.5f, 2.5f}, {0.5f, 3.5f}, {1.5f, 3.5f}}, false},
    });
}

TEST_F(PencilCommon1ModeTest, LinkAllPointsWantsEveryPointNearTheStrokeInAnyOrder) {
    // Clears the list first and reads the level member when called, so the stars go to the level
    // just built by Fresh.
    auto withStars = [this] {
        level->LinkPoints.clear();
        for (float x : {-1.0f, 0.0f, 1.0f}) level->LinkPoints.push_back(Link({x, 1}));
    };
    // The limit lies between 0.14 and 0.16 units: (1.14, 1) is still near the star at (1, 1), and
    // (0, 1.16) is too far from the one at (0, 1).
    Expect(DrawMode::LinkAllPoints, {
        {"through all", {{-1, 1}, {0, 1.1f}, {1, 0.9f}}, true},
        {"backwards, near enough", {{1.14f, 1}, {0, 1}, {-1, 0.86f}}, true},
        {"one just too far", {{-1, 1}, {0, 1.16f}, {1, 1}}, false},
        {"misses one", {{-1, 1}, {0, 1}, {0.5f, 1}}, false},
        {"two points", {{-1, 1}, {1, 1}}, false},
    }, withStars);
}

// The game fits each level to the window by scaling its root: the least size and the link
// distance scale with it, so a stroke gets the same verdict on every screen.
TEST_F(PencilCommon1ModeTest, TheLeastSizeAndTheLinkDistanceAreTheLevelsOwnUnits) {
    for (float scale : {0.5f, 2.0f}) {
        SCOPED_TRACE("level scaled by " + std::to_string(scale));
        auto scaled = [this, scale] { level->transform()->SetLocalScale({scale, scale, 1}); };
        Expect(DrawMode::ClosedInArea, {
            {"open, just over the least size", {{0, 3}, {0.31f, 3}, {0.31f, 3.31f}}, true},
            {"too narrow", {{0, 2.5f}, {0.2f, 3}, {0.1f, 3.5f}}, false},
        }, scaled);
        // The strokes keep the same numbers at both scales, as they are read in level units: 0.14
        // is near enough and 0.16 too far, whether the level is halved or doubled.
        Expect(DrawMode::LinkAllPoints, {
            {"near enough", {{-1.14f, 1}, {0, 1}, {1, 1}}, true},
            {"one just too far", {{-1, 1}, {0, 1.16f}, {1, 1}}, false},
        }, [&] {
            level->LinkPoints.clear();
            for (float x : {-1.0f, 0.0f, 1.0f}) level->LinkPoints.push_back(Link({x, 1}));
            // Scaling comes last. The stars are placed in world units while the scale is still 1,
            // and then move with the level; placed after a doubling, the star at x = 1 would sit
            // at 0.5 in level units and miss the stroke.
            scaled();
        });
    }
}

TEST_F(PencilCommon1ModeTest, LinkAllPointsWithoutPointsTakesAnyStrokeOfMoreThanTwoPoints) {
    // Three equal points are enough, so this mode asks neither for a least size nor for a place
    // inside Area.
    Expect(DrawMode::LinkAllPoints, {
        {"three points", {{5, 5}, {5, 5}, {5, 5}}, true},
        {"two points", {{5, 5}, {6, 6}}, false},
    });
}

TEST_F(PencilCommon1ModeTest, StartToEndInAreaAcceptsNoStroke) {
    // The stroke would satisfy StartToEnd, so it is the mode itself that turns it down.
    Expect(DrawMode::StartToEndInArea, {
        {"start to end inside Area1", {{-2, 0}, {0, 0}, {2, 0}}, false},
    });
}

TEST_F(PencilCommon1Test, ClosedInAreaMarksTheExtraAreasAStrokeFits) {
    level->Mode = DrawMode::ClosedInArea;
    Frames(1);
    // The stroke is 0.6 by 0.6 and lies inside Extra1, which covers x from 2 to 3 and y from -3.5
    // to -2.5. It sets that area's flag without counting as a win, since it is outside Area.
    EXPECT_FALSE(Judge({{2.2f, -3.3f}, {2.8f, -3.3f}, {2.8f, -2.7f}}));
    EXPECT_FALSE(level->Anim->GetBool("extra0"));
    EXPECT_TRUE(level->Anim->GetBool("extra1"));
    EXPECT_FALSE(level->Anim->GetBool("succ"));
}

TEST_F(PencilCommon1Test, AWrongStrokeVanishesWithoutAMarkAndARightOneWinsThroughTheAnimation) {
    level->Mode = DrawMode::StartToEnd;
    Frames(1);
    EXPECT_FALSE(Judge({{0, 5}, {1, 5}, {2, 5}}));
    EXPECT_EQ(Children(level->gameObject(), "WrongTip"), 0);
    EXPECT_TRUE(Judge({{-2, 0}, {2, 0}}));
    EXPECT_TRUE(level->Anim->GetBool("succ"));
    Seconds(1);
    EXPECT_EQ(host->successes, 0);  // the closing event of the animation reports it
    level->OnSuccAnimFinish();
    EXPECT_EQ(host->successes, 1);
    // Later strokes are only cleared.
    Judge({{-2, 0}, {2, 0}});
    EXPECT_EQ(succEvents, 1);
}

TEST_F(PencilCommon1Test, ThePencilDrawsAndTheStrokeIsJudgedAtTheRelease) {
    level->Mode = DrawMode::StartToEnd;
    Frames(1);
    level->SetUseErase(false);
    // Goes through the real pencil and the onDrawEnd listener, with ends inside the Start and End
    // boxes.
    Drag({-2, 0.2f}, {2, -0.2f}, 0.3f);
    EXPECT_TRUE(level->IsSucc());
    EXPECT_EQ(level->Pencil->Line->positionCount(), 0);
}

TEST_F(PencilCommon1Test, RubbingWithTheEraserLongerThanTheLimitEarnsTheWrongMark) {
    struct Case {
        int screenWidth;
        float pixels;
        bool wrong;
    };
    // The limit is 20 pixels on a screen 720 wide and grows with the width: 42 * 720 / 1440 = 21
    // is too long, 40 gives exactly 20 and is allowed, and 10.5 at 360 wide is 21 again.
    const Case cases[] = {{720, 21, true}, {720, 20, false}, {1440, 42, true}, {1440, 40, false}, {360, 10.5f, true}};
    Frames(1);
    level->SetUseErase(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " px wide, " + std::to_string(c.pixels) + " px");
        eng::Input::SetScreenSize(c.screenWidth, c.screenWidth * 16 / 9);
        int before = Children(level->gameObject(), "WrongTip");
        PressScreen({100, 300});
        // Split in two so that neither move passes the limit alone; the level has to judge the rub
        // as a whole.
        MoveScreen({100 + c.pixels / 2, 300});
        MoveScreen({100 + c.pixels, 300});
        Release();
        EXPECT_EQ(Children(level->gameObject(), "WrongTip") - before, c.wrong ? 1 : 0);
        // Gives a mark time to go before the next row counts; one vanishing between the two counts
        // would spoil the difference.
        Seconds(1.2f);
    }
    // The screen size is static state, so the usual one is put back for later tests.
    eng::Input::SetScreenSize(720, 1280);
}

} // namespace
