/*
 * Pans a wide room, drags or taps a plug in it, and follows the win until the dog's picture
 * changes. Input on the plug runs through DragMove, whose four events are bound to the level's
 * handlers; panning is fed straight to OnWorldDelta. Holding an item and winning both block
 * panning, so the order of presses, releases and waits matters in each test. Positions given to
 * Press and Tap are in the world, so they depend on how far the room has been panned.
 */
#include "game/levels/Level_WakeupDog.h"

#include "engine/render/Sprite.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// Each call makes a new sprite, so the plug's and the dog's final pictures can be told apart by
// pointer.
std::shared_ptr<eng::Sprite> Pixel() { return std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255)); }

// A room twice as wide as the view, panned between x = -7.2 and 0; the plug sits in the
// socket at (5, 1.5) of the room, the dog at (-2, 0); the room's parent (the level) may be
// scaled as the game fits it to a window.
class Level_WakeupDogTest : public drag_test::DragWorld {
protected:
    Level_WakeupDogTest() {
        level = Make("Level")->AddComponent<Level_WakeupDog>();
        host->level = level->gameObject();
        level->Moveable = Make("Room", level->transform())->transform();
        level->minX = -7.2f;
        level->maxX = 0;
        plug = MakeDraggable("Plug", {5, 1.5f}, level->Moveable.Get(), {0.4f, 0.4f});
        plug->CanOutScreen = true;
        plug->MoveBack = true;
        level->Target = plug->transform();
        level->Plug = plug->gameObject()->AddComponent<eng::SpriteRenderer>();
        level->PlugFinalSprite = Pixel();
        dog = MakeBox("Dog", {-2, 0}, level->Moveable.Get());
        level->Dog = dog->AddComponent<eng::SpriteRenderer>();
        level->DogSprite = Pixel();
        eng::GameObject* tvOff = Make("TvOff", level->Moveable.Get());
        level->TvHide = tvOff->AddComponent<eng::SpriteRenderer>();
        // Hidden at the start, so the win can be seen switching it on.
        tvOff->SetActive(false);
        level->RightPos = Make("RightPos", level->transform())->transform();
        // With these bindings a simulated press or tap reaches the level by way of the plug; some
        // tests skip that path and call the handlers directly.
        plug->onPress.AddListener([this](eng::Ref<eng::Transform> t) { level->OnPress(t); });
        plug->onRelease.AddListener([this](eng::Ref<eng::Transform> t) { level->OnRelease(t); });
        plug->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
        plug->onClick.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
        Frames(1);
    }

    // The local position is in the level's own units, so scaling the level does not change what
    // the bounds mean.
    float RoomX() const { return level->Moveable->localPosition().x; }
    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_WakeupDog* level;
    DragMove* plug;
    eng::GameObject* dog;
};

TEST_F(Level_WakeupDogTest, PanningMovesTheRoomSidewaysWithinItsBoundsInTheLevelsUnits) {
    level->OnWorldDelta({-3, 2, 0});
    EXPECT_FLOAT_EQ(RoomX(), -3);
    EXPECT_FLOAT_EQ(level->Moveable->localPosition().y, 0) << "sideways only";
    // -3 - 9 = -12 is clamped to minX, -7.2; the next move, -7.2 + 20 = 12.8, is clamped to maxX,
    // 0.
    level->OnWorldDelta({-9, 0, 0});
    EXPECT_FLOAT_EQ(RoomX(), -7.2f);
    level->OnWorldDelta({20, 0, 0});
    EXPECT_FLOAT_EQ(RoomX(), 0);

    // Fitted to half size: a finger's world movement covers twice the room's units.
    level->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // -1 / 0.5 = -2 in room units, starting from 0.
    level->OnWorldDelta({-1, 0, 0});
    EXPECT_FLOAT_EQ(RoomX(), -2);
}

TEST_F(Level_WakeupDogTest, HoldingAnItemPausesPanningUntilAFractionOfASecondAfterItsRelease) {
    level->OnWorldDelta({-4, 0, 0});
    // The room stands at -4, so the plug at 5 in the room is at x = 1 in the world.
    Press({1, 1.5f});
    EXPECT_TRUE(level->isDragItem());
    level->OnWorldDelta({-1, 0, 0});
    EXPECT_FLOAT_EQ(RoomX(), -4);
    // The plug is let go at about y = 0.5, which is too low to win, so the level stays in play for
    // the panning checks.
    Move({1.1f, 0.5f}, 0.1f);
    Release();
    Seconds(0.25f);
    level->OnWorldDelta({-1, 0, 0});
    EXPECT_FLOAT_EQ(RoomX(), -4) << "still paused 0.25 s after the release";

    // A new hold before the pause ends is not cut short by the earlier release.
    level->OnStartDragItem();
    // This is 0.35 s after the first release, when its pause would have run out, yet the new hold
    // still counts.
    Seconds(0.1f);
    EXPECT_TRUE(level->isDragItem());
    // Unlike a release, a direct call ends the hold at once: with no time passing, the next pan
    // moves the room from -4 to -5.
    level->OnEndDragItem();
    level->OnWorldDelta({-1, 0, 0});
    EXPECT_FLOAT_EQ(RoomX(), -5);
}

TEST_F(Level_WakeupDogTest, ThePlugWinsWhenTappedOrDroppedBetweenTheHeights) {
    struct Row {
        const char* what;
        float dropY;  // level units
        bool wins;
    } rows[] = {{"at 2.01 exactly", 2.01f, false}, {"on the floor", 0.5f, false}, {"pulled out at 1.5", 1.5f, true}};
    level->OnWorldDelta({-4, 0, 0});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        plug->transform()->SetPosition({1.3f, row.dropY, 0});
        level->OnDrop(plug->transform());
        EXPECT_EQ(level->IsSucc(), row.wins);
    }
    // Dropping the plug at a losing height is not a wrong try, unlike dropping another item.
    EXPECT_TRUE(Marks("WrongTip").empty());
}

TEST_F(Level_WakeupDogTest, TappingThePlugWinsAndTheRoomPansHomeBeforeTheDogChanges) {
    level->OnWorldDelta({-4, 0, 0});
    Tap({1, 1.5f});
    ASSERT_TRUE(level->IsSucc());
    EXPECT_EQ(level->Plug->sprite(), level->PlugFinalSprite);
    EXPECT_EQ(plug->transform()->localPosition(), eng::Vector3(5, 1.5f, 0));
    // Panning is refused once the level is won, or it would disturb the glide home.
    level->OnWorldDelta({-1, 0, 0});
    Seconds(0.3f);
    EXPECT_GT(RoomX(), -4) << "gliding home";
    EXPECT_FALSE(level->TvHide->gameObject()->activeSelf());
    // About 0.6 s after the tap the room is home and TvHide is on, but the dog waits: its picture
    // changes by 0.9 s and the right mark is there by 1.55 s.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(RoomX(), 0);
    EXPECT_TRUE(level->TvHide->gameObject()->activeSelf());
    // The dog was given no sprite in the fixture, so it differs from DogSprite until the win
    // assigns it.
    EXPECT_NE(level->Dog->sprite(), level->DogSprite);
    Seconds(0.3f);
    EXPECT_EQ(level->Dog->sprite(), level->DogSprite);
    Seconds(0.65f);
    EXPECT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(plug->transform()->localPosition(), eng::Vector3(5, 1.5f, 0)) << "no glide pulled it elsewhere";
}

TEST_F(Level_WakeupDogTest, AnythingElseTappedOrDroppedIsAWrongTry) {
    // The dog is not the level's Target, so the click and the drop each leave a mark, two in
    // total.
    level->OnClick(dog->transform());
    level->OnDrop(dog->transform());
    EXPECT_EQ(Marks("WrongTip").size(), 2u);
    EXPECT_FALSE(level->IsSucc());
}

} // namespace
