/*
 * Pours water along a row of draggable items and brings the result to the elephant, through real
 * drags except where a test calls OnDrop itself. Each pouring hides the dropped item and raises
 * the step, which picks the receiver's new scale. The third hides its receiver too and shows the
 * full bucket in its place. From then on a drop wins if the full bucket touches the elephant;
 * before that, a drop joining the elephant and an item earns a wrong mark.
 */
#include "game/levels/Level_DrinkElephant.h"

#include "engine/render/Sprite.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// Three cups and a bucket in a row at y = -2 (x = -3, -1.5, 0, 1.5), the elephant at (0, 2),
// and the full bucket (hidden) at (1.5, -2). Everything can be dragged and glides back.
class Level_DrinkElephantTest : public drag_test::DragWorld {
protected:
    Level_DrinkElephantTest() {
        level = Make("Level")->AddComponent<Level_DrinkElephant>();
        host->level = level->gameObject();
        // Two scales serve three pourings: the first receiver grows to 1.3 and the second to 1.6,
        // while the third is replaced by the full bucket and needs none.
        level->Scales = {1.3f, 1.6f};
        elephant = MakeDraggable("Elephant", {0, 2}, level->transform(), {2, 1.5f});
        level->Target = elephant->transform();
        level->Elephant = elephant->gameObject()->AddComponent<eng::SpriteRenderer>();
        // A one-pixel sprite made here is an object of its own, so comparing it with the
        // renderer's sprite shows whether the swap took place.
        level->ElephantFinal = std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255));
        const char* names[] = {"Cup1", "Cup2", "Cup3", "Bucket"};
        // The last of the four lands at -3 + 1.5 * 3 = 1.5, the same place as the full bucket that
        // takes over from it.
        for (int i = 0; i < 4; ++i) items.push_back(MakeDraggable(names[i], {-3 + 1.5f * i, -2}, level->transform()));
        full = MakeDraggable("Full", {1.5f, -2}, level->transform());
        full->gameObject()->SetActive(false);
        level->Final = full->transform();
        level->RightPos = Make("RightPos", level->transform())->transform();
        for (DragMove* d : items) Bind(d);
        Bind(elephant);
        Bind(full);
        Frames(1);
    }

    void Bind(DragMove* d) {
        // Without the glide back, a refused item would stay where it was dropped and the next drag
        // from its starting place would miss it.
        d->MoveBack = true;
        d->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
    }
    // Drops item `from` onto item `to`, which stands where it started.
    void Pour(int from, int to) { Drag(At(items[from]), At(items[to]) + Vector2(0.2f, 0.3f), 0.2f); }
    bool Shown(DragMove* d) const { return d->gameObject()->activeSelf(); }
    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_DrinkElephant* level;
    DragMove* elephant;
    std::vector<DragMove*> items;
    DragMove* full;
};

TEST_F(Level_DrinkElephantTest, ThreePouringsMakeTheFullBucketWhichMustReachTheElephant) {
    Pour(0, 1);
    EXPECT_FALSE(Shown(items[0]));
    EXPECT_FLOAT_EQ(items[1]->transform()->localScale().x, 1.3f);
    // The cup that received first is now the one poured, so the items have to be used in a chain.
    Pour(1, 2);
    EXPECT_FALSE(Shown(items[1]));
    EXPECT_FLOAT_EQ(items[2]->transform()->localScale().x, 1.6f) << "the scale comes from the step";
    EXPECT_FALSE(Shown(full));
    Pour(2, 3);
    EXPECT_EQ(level->step(), 3);
    EXPECT_FALSE(Shown(items[2]));
    EXPECT_FALSE(Shown(items[3])) << "the third receiver makes way for the full bucket";
    EXPECT_TRUE(Shown(full));
    EXPECT_TRUE(Marks("WrongTip").empty());

    Drag({1.5f, -2}, {3, 0}, 0.2f);
    EXPECT_FALSE(level->IsSucc()) << "not at the elephant yet";
    // Gives the full bucket time to return to (1.5, -2), where the next drag picks it up.
    Seconds(0.3f);
    // The elephant's box spans x from -1 to 1 and y from 1.25 to 2.75, so (0.5, 1.5) lies inside
    // it.
    Drag({1.5f, -2}, {0.5f, 1.5f}, 0.2f);
    ASSERT_TRUE(level->IsSucc());
    EXPECT_FALSE(Shown(full));
    // The win is set on the drop, the picture changes within 0.35 s, and the mark comes later
    // still, by 1.25 s.
    Seconds(0.35f);
    EXPECT_EQ(level->Elephant->sprite(), level->ElephantFinal);
    EXPECT_TRUE(Marks("RightTip").empty());
    Seconds(0.9f);
    EXPECT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_DrinkElephantTest, TheElephantTakesNothingLessAndCannotBeMovedToTheWater) {
    Drag({-3, -2}, {0, 1.8f}, 0.2f);
    EXPECT_EQ(Marks("WrongTip").size(), 1u) << "one cup is not enough";
    EXPECT_TRUE(Shown(items[0])) << "and is not drunk";
    Seconds(0.3f);
    EXPECT_EQ(At(items[0]), Vector2(-3, -2)) << "the cup glides back";
    // The same pair the other way round: the elephant is the dropped item and the third cup, at
    // (0, -2), lies under it.
    Drag({0, 2}, {0, -1.9f}, 0.2f);
    EXPECT_EQ(Marks("WrongTip").size(), 2u) << "the elephant itself dragged onto a cup";
    EXPECT_EQ(level->step(), 0);
    Seconds(0.3f);
    EXPECT_EQ(At(elephant), Vector2(0, 2));
}

TEST_F(Level_DrinkElephantTest, AnItemDroppedOnNothingIsNotConsumed) {
    // Straight up from the cup's place, two units from its row and well left of the elephant, so
    // it touches nothing.
    Drag({-3, -2}, {-3, 0}, 0.2f);
    EXPECT_TRUE(Shown(items[0]));
    EXPECT_EQ(level->step(), 0);
    EXPECT_TRUE(Marks("WrongTip").empty());
}

TEST_F(Level_DrinkElephantTest, AfterTheThirdPouringAnyDropWinsOnceTheFullBucketTouchesTheElephant) {
    Pour(0, 1);
    Pour(1, 2);
    Pour(2, 3);
    full->transform()->SetPosition({0.5f, 1.6f, 0});
    // The elephant is passed as the dropped item although the bucket was the one moved, so the win
    // cannot depend on the argument.
    level->OnDrop(elephant->transform());
    EXPECT_TRUE(level->IsSucc()) << "no wrong mark for the elephant now: only the bucket's place counts";
    EXPECT_TRUE(Marks("WrongTip").empty());
}

TEST_F(Level_DrinkElephantTest, OutOfPlayNothingIsPoured) {
    host->gaming = false;
    Pour(0, 1);
    EXPECT_EQ(level->step(), 0);
    EXPECT_TRUE(Shown(items[0]));
}

} // namespace
