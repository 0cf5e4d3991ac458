/*
 * Checks a puzzle won by dropping a cloth near a target point on the wolf. Cloth drops reach the
 * level through the drag events, while taps on the rabbit are passed to it by direct calls. A miss
 * merely sends the cloth back; a hit hangs it on the wolf, starts the wolf's animation and, after
 * a delay, leads into the shared mark-and-report sequence.
 */
#include "game/levels/Level_SaveRabbit.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// A cloth at (-2, -2) to throw over the wolf's eyes at (2, 1.5) (radius 0.6); the wolf stands
// at (2, 0) with a "WolfOut" state; the rabbit can be tapped.
class Level_SaveRabbitTest : public drag_test::DragWorld {
protected:
    Level_SaveRabbitTest() {
        level = Make("Level")->AddComponent<Level_SaveRabbit>();
        host->level = level->gameObject();
        cloth = MakeDraggable("Cloth", {-2, -2}, level->transform());
        // Gliding back is switched on from the start, so a miss needs no action by the level; the
        // win has to switch it off.
        cloth->MoveBack = true;
        level->Cloth = cloth->transform();
        eng::GameObject* wolf = Make("Wolf", level->transform());
        wolf->transform()->SetPosition({2, 0, 0});
        auto* anim = wolf->AddComponent<eng::Animator>();
        anim->controller = eng::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"default": "Idle", "states": [{"name": "Idle"}, {"name": "WolfOut"}]})"), "test");
        level->Wolf = anim;
        // The eyes are a child of the wolf, but SetPosition takes world coordinates, so they end
        // up at (2, 1.5) and not at that offset from him.
        level->TargetPos = Make("Eyes", wolf->transform())->transform();
        level->TargetPos->SetPosition({2, 1.5f, 0});
        // This is an offset from the wolf: with him at (2, 0) the pinned cloth shows at (2, 1.7).
        level->ClothFinalPos = {0, 1.7f, 0};
        level->RightPos = Make("RightPos", level->transform())->transform();
        rabbit = MakeBox("Rabbit", {-2, 2}, level->transform());
        cloth->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
        Frames(1);
    }

    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_SaveRabbit* level;
    DragMove* cloth;
    eng::GameObject* rabbit;
};

TEST_F(Level_SaveRabbitTest, TheClothMustLandOnTheEyes) {
    // Distances from the eyes at (2, 1.5) are 0.65, 0.61 and about 0.58, around the radius of 0.6.
    // The third drop is off by 0.5 and 0.3 along the axes, so it tests the straight-line distance.
    // The win comes last because it pins the cloth.
    struct Row {
        Vector2 to;
        bool wins;
    } rows[] = {{{2, 0.85f}, false}, {{2.61f, 1.5f}, false}, {{2.5f, 1.2f}, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.to.x << ", " << row.to.y);
        Drag(At(cloth), row.to, 0.2f);
        EXPECT_EQ(level->IsSucc(), row.wins);
        if (!row.wins) {
            Seconds(0.3f);
            EXPECT_EQ(At(cloth), Vector2(-2, -2)) << "a miss glides back";
        }
    }
    EXPECT_TRUE(Marks("WrongTip").empty()) << "a miss is no wrong try";
}

TEST_F(Level_SaveRabbitTest, TheWinPinsTheClothOnTheWolfPlaysWolfOutThenTheStandardSequence) {
    // About 0.22 from the eyes and not exactly on them, so the exact local position checked below
    // must come from ClothFinalPos, not from the drop point.
    Drag({-2, -2}, {2.2f, 1.4f}, 0.2f);
    ASSERT_TRUE(level->IsSucc());
    EXPECT_FALSE(cloth->EnableDrag);
    EXPECT_FALSE(cloth->MoveBack);
    EXPECT_EQ(cloth->transform()->parent(), level->Wolf->transform());
    EXPECT_EQ(cloth->transform()->localPosition(), eng::Vector3(0, 1.7f, 0));
    // With its collider off, the pinned cloth can no longer be hit by a press.
    EXPECT_FALSE(cloth->GetComponent<eng::Collider2D>()->enabled());
    EXPECT_TRUE(level->Wolf->GetCurrentAnimatorStateInfo(0).IsName("WolfOut"));

    Seconds(0.5f);
    EXPECT_EQ(At(cloth), Vector2(2, 1.7f)) << "it goes with the wolf, not back to its start";
    // 1.05 s have passed since the drop. The mark is due at 0.8 + 0.3 = 1.1 s and the report 0.3 s
    // later at 1.4 s, so the checks at 1.15 s and 1.45 s each fall just after their event.
    Seconds(0.55f);
    EXPECT_TRUE(Marks("RightTip").empty()) << "the standard sequence starts after 0.8 s";
    Seconds(0.1f);
    EXPECT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 0);
    Seconds(0.3f);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_SaveRabbitTest, ATapIsAWrongTryUntilTheLevelIsWon) {
    level->OnClick(rabbit->transform());
    EXPECT_EQ(Marks("WrongTip").size(), 1u);
    Drag({-2, -2}, {2, 1.5f}, 0.2f);
    level->OnClick(rabbit->transform());
    // Dropping the cloth on its target again after the win must not start a second sequence; the
    // single success counted after two seconds proves it.
    level->OnDrop(cloth->transform());
    EXPECT_EQ(Marks("WrongTip").size(), 1u);
    Seconds(2);
    EXPECT_EQ(host->successes, 1);
}

} // namespace
