/*
 * Tests a puzzle solved by two actions in either order: dropping the cloud on the sun and tapping
 * the middle character. The fixture wires the cloud's onDrop to OnDrop and the characters' clicks
 * to OnClick. The action that completes the pair starts a success routine, which swaps the
 * farmer's picture, shows the mark and then reports the win. IsSucc turns true at once, but tests
 * that expect a reported win have to let time pass first.
 */
#include "game/levels/Level002.h"

#include "engine/assets/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/mechanics/Clickable2d.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// A cloud at the top left to drag onto the sun at the top right; three characters along
// the bottom, the farmer (index 1) in the middle, each tapped through its Clickable2d.
class Level002Test : public drag_test::DragWorld {
protected:
    Level002Test() {
        level = Make("Level")->AddComponent<Level002>();
        host->level = level->gameObject();
        cloud = MakeDraggable("Cloud", {-2, 3}, level->transform(), {2, 1});
        cloud->onDrop.AddListener([this](eng::Ref<eng::Transform> t) { level->OnDrop(t); });
        level->Cloud = cloud->GetComponent<eng::Collider2D>();
        eng::GameObject* sun = Make("Sun", level->transform());
        sun->transform()->SetPosition({2, 3, 0});
        sun->AddComponent<eng::CircleCollider2D>()->SetRadius(0.5f);
        level->Sun = sun->GetComponent<eng::Collider2D>();
        const char* shapes[] = {"shape:square", "shape:heart", "shape:star"};
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* c = MakeBox("Char", {-2.0f + 2.0f * i, -2}, level->transform());
            c->AddComponent<eng::SpriteRenderer>()->SetSprite(plain);
            c->AddComponent<Clickable2d>()->OnClickItem.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
            // Chars and CharSprites are filled in step: the picture at an index belongs to the
            // character at the same index.
            level->Chars.push_back(c->GetComponent<eng::SpriteRenderer>());
            level->CharSprites.push_back(eng::Resources::Load<eng::Sprite>(shapes[i]));
        }
        level->FinalSprite = eng::Resources::Load<eng::Sprite>("shape:diamond");
        eng::GameObject* rain = Make("Rain", level->transform());
        rain->SetActive(false);
        level->Rain = rain;
        level->RightPos = Make("RightPos", level->transform())->transform();
        Frames(1);
    }

    const eng::Sprite* Face(int i) const { return level->Chars[i]->sprite().get(); }
    bool Raining() const { return level->Rain->activeSelf(); }
    void TapChar(int i) { Tap(level->Chars[i]->transform()->position().xy()); }
    // Ends 0.5 to the left of the sun's centre at (2, 3), so the colliders overlap without being
    // lined up.
    void DropCloudOnSun() { Drag({-2, 3}, {1.5f, 3}, 0.2f); }
    std::vector<eng::GameObject*> Rights() { return MarksUnder(level->gameObject(), "RightTip"); }

    std::shared_ptr<eng::Sprite> plain = eng::Resources::Load<eng::Sprite>("shape:circle");
    Level002* level;
    DragMove* cloud;
};

TEST_F(Level002Test, TheCloudDroppedFirstRainsAndStaysAndTheFarmersTapWins) {
    DropCloudOnSun();
    EXPECT_TRUE(Raining());
    EXPECT_FALSE(cloud->EnableDrag) << "the cloud stays over the sun";
    EXPECT_FALSE(level->IsSucc());
    TapChar(1);
    EXPECT_TRUE(level->IsSucc());
    EXPECT_EQ(Face(1), level->CharSprites[1].get());
    Seconds(0.25f);
    EXPECT_EQ(Face(1), level->FinalSprite.get()) << "0.2 s into the success routine";
    EXPECT_TRUE(Rights().empty());
    // At about 0.6 s after the solving tap the mark is up but the win is not yet reported; by 0.95
    // s it is.
    Seconds(0.35f);
    EXPECT_EQ(Rights().size(), 1u);
    EXPECT_EQ(host->successes, 0);
    Seconds(0.35f);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level002Test, TheFarmerTappedFirstChangesHisFaceAndTheDropWins) {
    TapChar(1);
    EXPECT_EQ(Face(1), level->CharSprites[1].get());
    // The tap is remembered here, which lets the later drop complete the puzzle.
    EXPECT_TRUE(level->showFace());
    EXPECT_FALSE(Raining());
    EXPECT_FALSE(level->IsSucc());
    DropCloudOnSun();
    EXPECT_TRUE(Raining());
    EXPECT_TRUE(level->IsSucc());
    Seconds(1);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level002Test, OtherCharactersChangeTheirPictureButNeverSolve) {
    DropCloudOnSun();
    TapChar(0);
    TapChar(2);
    EXPECT_EQ(Face(0), level->CharSprites[0].get());
    EXPECT_EQ(Face(2), level->CharSprites[2].get());
    EXPECT_EQ(Face(1), plain.get());
    // Long enough for a success routine to have reported a win, had one been started.
    Seconds(1);
    EXPECT_FALSE(level->IsSucc());
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level002Test, ADropBesideTheSunChangesNothingAndTheCloudCanBeDraggedOn) {
    TapChar(1);
    Drag({-2, 3}, {-1, 0}, 0.2f);
    EXPECT_FALSE(Raining());
    EXPECT_TRUE(cloud->EnableDrag);
    EXPECT_FALSE(level->IsSucc());
    // Starts from (-1, 0), where the failed drop left the cloud, so it also shows that the cloud
    // did not jump back.
    Drag({-1, 0}, {1.5f, 3}, 0.2f);
    EXPECT_TRUE(level->IsSucc());
}

TEST_F(Level002Test, TheFarmerTappedWhileTheCloudIsHeldOverTheSunWinsAndLeavesTheCloudDraggable) {
    Press({-2, 3});
    Move({1.5f, 3}, 0.2f);
    // The finger is busy holding the cloud, so the click handler is called directly.
    level->OnClick(level->Chars[1]->transform());
    EXPECT_TRUE(Raining());
    EXPECT_TRUE(level->IsSucc());
    // The cloud is locked by a drop, not by this win, so it can still be dragged. The release that
    // follows must not add a second win.
    EXPECT_TRUE(cloud->EnableDrag);
    Release();
    Seconds(1);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level002Test, OutOfPlayNothingCounts) {
    host->gaming = false;
    TapChar(1);
    DropCloudOnSun();
    EXPECT_EQ(Face(1), plain.get());
    EXPECT_FALSE(Raining());
    EXPECT_FALSE(level->IsSucc());
}

} // namespace
