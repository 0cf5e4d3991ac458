/*
 * Checks the chase: tapping the starting bag puts out the real one, dragging it gathers time, and
 * that time moves Santa through his pictures until five seconds win. The bag's onDrag is wired to
 * OnDrag, so real presses and moves drive the level, while taps on Santa and the starting bag are
 * direct calls. Santa runs each frame towards the bag plus his starting offset, whether or not it
 * is held, and stops for good at the win.
 */
#include "game/levels/Level_SantaChase.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "game/mechanics/ItemState.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// A w x h picture, solid everywhere: its outline is one rectangle of that size.
std::shared_ptr<eng::Sprite> Solid(int w, int h) {
    // Four bytes per pixel, all at 255, so the picture is opaque to its edges. The size is widened
    // before multiplying, which keeps the product out of int.
    return std::make_shared<eng::Sprite>(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 255));
}

// Santa at (2, 1), his five pictures of growing width; the bag at (0, 0), hidden, put out
// by tapping its starting picture at (-2, -3). A chimney picture changes with the win.
class Level_SantaChaseTest : public drag_test::DragWorld {
protected:
    Level_SantaChaseTest() {
        level = Make("Level")->AddComponent<Level_SantaChase>();
        host->level = level->gameObject();
        eng::GameObject* santa = Make("Santa", level->transform());
        santa->transform()->SetPosition({2, 1, 0});
        level->santa = santa->AddComponent<eng::SpriteRenderer>();
        // Widths of 100, 120, 140, 160 and 180 pixels let a test tell from the collider alone
        // which picture it follows: 120 pixels come out as 1.2 units.
        for (int i = 0; i < 5; ++i) level->santaStates.push_back(Solid(100 + 20 * i, 100));
        level->santa->SetSprite(level->santaStates[0]);
        level->Collider2D = santa->AddComponent<eng::PolygonCollider2D>();
        bag = MakeDraggable("Bag", {0, 0}, level->transform());
        bag->onDrag.AddListener([this](Vector2) { level->OnDrag(); });
        level->Bag = bag->transform();
        // The bag stays hidden until OnClickStartBag shows it, so dragging cannot start the chase
        // before that.
        bag->gameObject()->SetActive(false);
        level->startBag = MakeBox("StartBag", {-2, -3}, level->transform());
        chimney = Make("Chimney", level->transform())->AddComponent<ItemState>();
        chimney->spriteRenderer = chimney->gameObject()->AddComponent<eng::SpriteRenderer>();
        chimney->Succ = Solid(1, 1);
        level->RightPos = Make("RightPos", level->transform())->transform();
        Frames(1);
    }

    Vector2 SantaAt() const { return level->santa->transform()->position().xy(); }
    float ColliderWidth() const { return level->Collider2D->bounds().width; }
    // Takes the bag where it is and moves it a little every frame for `seconds`.
    void Wiggle(float seconds) {
        Vector2 from = bag->transform()->position().xy();
        Press(from);
        // Swings by 0.1 to either side, because a bag held still gathers no time. An even number
        // of frames ends 0.1 to the left, and the next Wiggle reads its start from there.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Move(from + Vector2(i % 2 ? -0.1f : 0.1f, 0));
        Release();
    }

    Level_SantaChase* level;
    DragMove* bag;
    ItemState* chimney;
};

TEST_F(Level_SantaChaseTest, TheBagGoesOutOnceAndHisColliderFollowsEachPicture) {
    // Santa follows the bag closely, so their colliders are set to ignore each other.
    EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(level->Collider2D.Get(), bag->GetComponent<eng::Collider2D>()));
    level->OnDrag();
    EXPECT_EQ(level->state(), 0) << "no bag to drag yet";
    level->OnClickStartBag();
    EXPECT_EQ(level->state(), 1);
    EXPECT_TRUE(bag->gameObject()->activeSelf());
    EXPECT_FALSE(level->startBag->activeSelf());
    EXPECT_EQ(level->santa->sprite(), level->santaStates[1]);
    EXPECT_NEAR(ColliderWidth(), 1.2f, 0.02f);
    level->OnClickStartBag();
    EXPECT_EQ(level->state(), 1) << "the second tap changes nothing";

    Wiggle(0.5f);
    EXPECT_EQ(level->state(), 2);
    EXPECT_TRUE(level->chasing());
    EXPECT_NEAR(ColliderWidth(), 1.4f, 0.02f);
}

TEST_F(Level_SantaChaseTest, OnlyDraggingWithoutPauseCountsAndFiveSecondsOfItWin) {
    level->OnClickStartBag();
    Press({0, 0});
    Move({0.5f, 0}, 1.0f);
    float moving = level->time();
    EXPECT_NEAR(moving, 1.0f, 0.05f);
    // The button stays down for 30 frames at the same point: holding alone does not count.
    for (int i = 0; i < 30; ++i) Move({0.5f, 0});
    EXPECT_FLOAT_EQ(level->time(), moving) << "half a second holding it still adds nothing";
    // Adds a second one to the first, as the pause did not reset what was gathered.
    Move({1, 0}, 1.0f);
    Release();
    EXPECT_NEAR(level->time(), 2.0f, 0.05f) << "the time gathered stays over pauses";
    EXPECT_EQ(level->state(), 2);

    // Takes the total from about 2.0 to 3.2 s, enough for the next picture but not for the win;
    // the 2 s below bring it to about 5.2.
    Wiggle(1.2f);
    EXPECT_EQ(level->state(), 3);
    EXPECT_FALSE(level->succ());
    Wiggle(2.0f);
    EXPECT_TRUE(level->succ());
    EXPECT_EQ(level->state(), 4);
    EXPECT_EQ(level->santa->sprite(), level->santaStates[4]);
    EXPECT_EQ(chimney->spriteRenderer->sprite(), chimney->Succ);
    Seconds(0.35f);
    EXPECT_EQ(MarksUnder(level->gameObject(), "RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_SantaChaseTest, HeRunsAtHisSpeedFacingTheBagKeepsGoingWhileItRestsAndStopsWhenWon) {
    level->OnClickStartBag();
    Press({0, 0});
    Move({-3, 0}, 0.2f);
    Release();
    // He heads for the bag plus his start offset (2, 1): (-1, 1), 3 units away.
    Vector2 start = SantaAt();
    Seconds(1.0f);
    EXPECT_NEAR((SantaAt() - start).Length(), 1.5f, 0.06f) << "1.5 units a second, on while the bag rests";
    EXPECT_FLOAT_EQ(level->santa->transform()->localScale().x, 1) << "the bag is on his left";
    // He needs 2 s at most for the whole 3 units, and these 2 s come on top of the first, so he
    // has arrived and must stand still.
    Seconds(2.0f);
    EXPECT_NEAR(SantaAt().x, -1, 1e-4f) << "no overshoot";
    EXPECT_NEAR(SantaAt().y, 1, 1e-4f);
    Press({-3, 0});
    Move({2.5f, 0}, 0.3f);
    Release();
    Frames(1);
    EXPECT_FLOAT_EQ(level->santa->transform()->localScale().x, -1) << "turned to the bag on his right";

    level->OnClickSanta();
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip").size(), 1u);
    Press({2.5f, 0});
    // 320 frames are about 5.3 s of steady movement, enough to win even without the time from the
    // drags before.
    for (int i = 0; i < 320; ++i) Move({i % 2 ? 2.4f : 2.6f, 0});
    Release();
    ASSERT_TRUE(level->succ());
    Vector2 won = SantaAt();
    // The bag rests at x = 2.4 now, so a press at 2.5 still takes it. It is pulled far away to
    // tempt him into running.
    Press({2.5f, 0});
    Move({-2, -2}, 0.5f);
    Release();
    EXPECT_EQ(SantaAt(), won) << "the chase is over";
    level->OnClickSanta();
    EXPECT_EQ(MarksUnder(level->gameObject(), "WrongTip").size(), 0u) << "the first mark has gone and no new one came";
}

} // namespace
