/*
 * Tests a level where clouds are dropped on one another until the third merge wins and starts a
 * timed ending with rain, sun and a new flower picture. Drops go through OnDrop to the level,
 * which removes the dropped cloud from its list and grows the one that received it. The merge
 * count is shared by all clouds and picks the size from CloudScales. The ending runs on game time,
 * so its test steps the clock to just before and just after the changes.
 */
#include "game/levels/Level_GrowFlowers.h"

#include "engine/render/Sprite.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// Four small clouds in a row at y = 2 (x = -3, -1, 1, 3) that stay where they are dropped,
// a flower below, rain and sun hidden; the rain cloud goes to (0, 1) of the level.
class Level_GrowFlowersTest : public drag_test::DragWorld {
protected:
    Level_GrowFlowersTest() {
        level = Make("Level")->AddComponent<Level_GrowFlowers>();
        host->level = level->gameObject();
        level->CloudScales = {1.2f, 1.4f, 1.6f};
        level->CloudColor = eng::Color(0.5f, 0.5f, 0.6f, 1);
        level->CloudFinalPos = {0, 1, 0};
        for (int i = 0; i < 4; ++i) {
            DragMove* c = MakeDraggable("Cloud", {-3 + 2.0f * i, 2}, level->transform());
            c->gameObject()->AddComponent<eng::SpriteRenderer>();
            c->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
            level->Clouds.push_back(c->GetComponent<eng::Collider2D>());
            clouds.push_back(c);
        }
        level->FlowerSpriteRenderer = Make("Flower", level->transform())->AddComponent<eng::SpriteRenderer>();
        // One opaque white pixel is enough, as the test compares the sprite pointers and not the
        // pictures.
        level->FlowerFinalSprite = std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255));
        level->Rain = Make("Rain", level->transform());
        level->Sun = Make("Sun", level->transform());
        level->Rain->SetActive(false);
        level->Sun->SetActive(false);
        level->RightPos = Make("RightPos", level->transform())->transform();
        Frames(1);
    }

    // Reads both positions at the time of the call, so it also works for clouds that have moved.
    // The small offset makes the boxes overlap without putting one centre exactly on the other.
    void DropOn(int from, int to) { Drag(At(clouds[from]), At(clouds[to]) + Vector2(0.3f, 0.2f), 0.2f); }
    float Scale(int i) const { return clouds[i]->transform()->localScale().x; }
    eng::Color Tint(int i) const { return clouds[i]->GetComponent<eng::SpriteRenderer>()->color(); }
    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_GrowFlowers* level;
    // Keeps all four clouds under fixed indexes, because the level's own Clouds list shrinks with
    // the merges.
    std::vector<DragMove*> clouds;
};

TEST_F(Level_GrowFlowersTest, EachMergeGrowsTheReceiverByTheMergeCountAndTheThirdWins) {
    // The scale follows the number of merges so far, not the size of the clouds involved: the
    // first merge gives cloud 1 the scale 1.2, the second gives cloud 2 1.4 and the third gives
    // cloud 2 1.6.
    DropOn(0, 1);
    EXPECT_FALSE(clouds[0]->gameObject()->activeSelf());
    EXPECT_EQ(level->Clouds.size(), 3u);
    EXPECT_FLOAT_EQ(Scale(1), 1.2f);
    EXPECT_EQ(Tint(1), level->CloudColor);
    DropOn(3, 2);
    EXPECT_FLOAT_EQ(Scale(2), 1.4f) << "a fresh receiver takes the scale of the second merge";
    EXPECT_FALSE(level->IsSucc());
    DropOn(1, 2);
    EXPECT_FLOAT_EQ(Scale(2), 1.6f);
    EXPECT_EQ(level->num(), 3);
    EXPECT_EQ(level->finalCloud(), clouds[2]->gameObject());
    EXPECT_EQ(At(clouds[2]), Vector2(0, 1)) << "over the flower";
    EXPECT_TRUE(level->IsSucc());
}

TEST_F(Level_GrowFlowersTest, ACloudDroppedOnAGrownCloudGrowsItFurther) {
    DropOn(0, 1);
    DropOn(2, 1);
    EXPECT_FLOAT_EQ(Scale(1), 1.4f);
    DropOn(3, 1);
    EXPECT_FLOAT_EQ(Scale(1), 1.6f);
    EXPECT_TRUE(level->IsSucc());
    EXPECT_EQ(level->Clouds.size(), 1u);
}

TEST_F(Level_GrowFlowersTest, ACloudDroppedInTheOpenSkyStaysAndMergesNothing) {
    Drag({-3, 2}, {-3, 0}, 0.2f);
    EXPECT_TRUE(clouds[0]->gameObject()->activeSelf());
    EXPECT_EQ(level->num(), 0);
    EXPECT_EQ(At(clouds[0]), Vector2(-3, 0));
}

TEST_F(Level_GrowFlowersTest, TheWinRainsFadesTheCloudBringsTheSunAndBloomsTheFlower) {
    // The receiver of one drop is dragged in the next, so cloud 3 is the last one left and the one
    // whose fading is checked below.
    DropOn(0, 1);
    DropOn(1, 2);
    DropOn(2, 3);
    ASSERT_TRUE(level->IsSucc());
    EXPECT_TRUE(level->Rain->activeSelf());
    // Counted from the win, the checks fall at about 1.15 s (no sun yet), 1.25 s (rain off, sun
    // on), 1.6 s (cloud faded, old flower), 1.85 s (new flower and right mark) and 2.2 s (host
    // told).
    Seconds(1.15f);
    EXPECT_FALSE(level->Sun->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(level->Rain->activeSelf());
    EXPECT_TRUE(level->Sun->activeSelf());
    Seconds(0.35f);
    EXPECT_NEAR(Tint(3).a, 0, 0.01f) << "the cloud has rained itself out";
    EXPECT_NE(level->FlowerSpriteRenderer->sprite(), level->FlowerFinalSprite);
    Seconds(0.25f);
    EXPECT_EQ(level->FlowerSpriteRenderer->sprite(), level->FlowerFinalSprite);
    EXPECT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 0);
    Seconds(0.35f);
    EXPECT_EQ(host->successes, 1);

    Drag(At(clouds[3]), {-3, 2}, 0.2f);
    EXPECT_EQ(level->num(), 3) << "deaf once won";
}

TEST_F(Level_GrowFlowersTest, ATapIsAWrongTryUntilTheLevelIsWon) {
    level->OnClick(level->Sun->transform());
    EXPECT_EQ(Marks("WrongTip").size(), 1u);
    DropOn(0, 1);
    DropOn(1, 2);
    DropOn(2, 3);
    level->OnClick(level->Sun->transform());
    // The single mark is that of the first tap, still on show after three short drags; a second
    // tap judged now would make it two.
    EXPECT_EQ(Marks("WrongTip").size(), 1u);
}

} // namespace
