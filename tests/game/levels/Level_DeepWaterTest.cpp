#include "game/levels/Level_DeepWater.h"

#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// An anchor at (0, 2) that must go below y = -3 (level units), and a fish at (2.5, 0) that
// can be dragged too; both drops and taps go to the level. The level root may be scaled
// and moved, as the game fits a level to its window.
class Level_DeepWaterTest : public drag_test::DragWorld {
protected:
    Level_DeepWaterTest() { Build(); }

    void Build(float scale = 1, Vector2 origin = {}) {
        if (level) engine->DestroyImmediate(level->gameObject());
        level = Make("Level")->AddComponent<Level_DeepWater>();
        host->level = level->gameObject();
        m_scale = scale;
        m_origin = origin;
        level->transform()->SetLocalScale({scale, scale, 1});
        level->transform()->SetPosition({origin.x, origin.y, 0});
        level->TarY = -3;
        anchor = MakeDraggable("Anchor", W({0, 2}), level->transform());
        fish = MakeDraggable("Fish", W({2.5f, 0}), level->transform());
        level->Target = anchor->transform();
        for (DragMove* d : {anchor, fish}) {
            d->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
            d->onClick.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
        }
        level->RightPos = Make("RightPos", level->transform())->transform();
        Frames(1);
    }

    // A point of the level, authored in level units, in the world.
    Vector2 W(Vector2 local) const { return m_origin + local * m_scale; }
    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_DeepWater* level = nullptr;
    DragMove* anchor = nullptr;
    DragMove* fish = nullptr;
    float m_scale = 1;
    Vector2 m_origin;
};

TEST_F(Level_DeepWaterTest, TheAnchorWinsOnlyWhenDroppedBelowTheMarkInTheLevelsOwnUnits) {
    struct Row {
        float scale;
        Vector2 origin;
        float dropY;  // level units
        bool wins;
    } rows[] = {
        {1, {0, 0}, -2.9f, false},
        {1, {0, 0}, -3.1f, true},
        // Fitted to a small window: TarY still means the same place in the picture.
        {0.5f, {1, 1}, -2.8f, false},
        {0.5f, {1, 1}, -3.2f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "scale " << row.scale << ", drop at " << row.dropY);
        Build(row.scale, row.origin);
        Drag(W({0, 2}), W({0.2f, row.dropY}), 0.2f);
        EXPECT_EQ(level->IsSucc(), row.wins);
        Seconds(0.7f);
        EXPECT_EQ(Marks("RightTip").size(), row.wins ? 1u : 0u);
        EXPECT_TRUE(Marks("WrongTip").empty()) << "a drop short of the bottom is no wrong try";
    }
    EXPECT_EQ(host->successes, 2);
}

TEST_F(Level_DeepWaterTest, AnyDropRetestsTheAnchorsDepth) {
    Drag({2.5f, 0}, {2.5f, -4}, 0.2f);
    EXPECT_FALSE(level->IsSucc()) << "the fish went deep, the anchor did not";
    anchor->transform()->SetPosition({0, -3, 0});
    level->OnDrop(fish->transform());
    EXPECT_FALSE(level->IsSucc()) << "at the mark is not below it";
    anchor->transform()->SetPosition({0, -3.5f, 0});
    Drag({2.5f, -4}, {1, -1}, 0.2f);
    EXPECT_TRUE(level->IsSucc());
}

TEST_F(Level_DeepWaterTest, ATapIsAWrongTryAtTheFingerUntilTheLevelIsWon) {
    Tap({0.2f, 2.3f});
    auto wrong = Marks("WrongTip");
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_NEAR(wrong[0]->transform()->position().x, 0.2f, 0.011f);
    EXPECT_NEAR(wrong[0]->transform()->position().y, 2.3f, 0.011f);
    EXPECT_FALSE(level->IsSucc());

    Drag({0, 2}, {0, -4}, 0.2f);
    ASSERT_TRUE(level->IsSucc());
    Seconds(1.2f);
    Tap({2.5f, 0});
    Drag({2.5f, 0}, {2.5f, 1}, 0.1f);
    EXPECT_TRUE(Marks("WrongTip").empty());
    EXPECT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 1);
}

} // namespace
