/*
 * Covers a level in which a picture is panned inside fixed bounds and wins when a swipe ends with
 * it on the answer. Movement arrives as world deltas, is converted to the level's units and
 * clamped; the end of a swipe then judges the resting place. Dragging an item blocks panning until
 * shortly after its release, since the same finger movement feeds both. Some tests call the
 * handlers directly for exact numbers, others wire up gestures to test the whole path from finger
 * or mouse.
 */
#include "game/levels/Level_Swipe.h"

#include "engine/core/Log.h"
#include "engine/input/GestureEvents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/ItemState.h"
#include "tests/game/mechanics/DragWorld.h"

namespace {

using eng::Vector2;

// A wide picture panned between x = -3.62 (the answer) and 0.
class Level_SwipeTest : public drag_test::DragWorld {
protected:
    Level_SwipeTest() {
        level = Make("Level")->AddComponent<Level_Swipe>();
        host->level = level->gameObject();
        level->Target = Make("Forest", level->transform())->transform();
        // The left bound is also the answer, so pulling too far still lands on it exactly through
        // the clamp.
        level->minX = -3.62f;
        level->maxX = 0;
        level->minY = -0.5f;
        level->maxY = 0.5f;
        level->RightPos = Make("RightPos", level->transform())->transform();
        // The picture that changes on the win is a child of the panned object and moves along with
        // it.
        picture = Make("Baby", level->Target.Get())->AddComponent<ItemState>();
        picture->spriteRenderer = picture->gameObject()->AddComponent<eng::SpriteRenderer>();
        picture->Succ = std::make_shared<eng::Sprite>(1, 1, std::vector<uint8_t>(4, 255));
        Frames(1);
    }

    // World position; it equals the level's units in the tests that leave the level unscaled at
    // the origin.
    float X() const { return level->Target->position().x; }
    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_Swipe* level;
    ItemState* picture;
};

// The game scales and moves the level to fit the window; the bounds and the answer stay where
// they were authored, in the level's units, and the finger's movement is followed on screen.
TEST_F(Level_SwipeTest, BoundsAndAnswerHoldInTheLevelsUnitsWhateverItsScaleAndPlace) {
    level->transform()->SetLocalScale({0.5f, 0.5f, 1});
    level->transform()->SetPosition({0.7f, -0.4f, 0});
    level->OnWorldDelta({0, 0, 0});
    EXPECT_FLOAT_EQ(level->Target->localPosition().y, 0) << "nothing jumps at the first movement";
    // One world unit at scale 0.5 is two level units, hence -2 locally. In the world that is 0.7 -
    // 2 * 0.5 = -0.3, exactly one unit from where it began.
    level->OnWorldDelta({-1, 0, 0});
    EXPECT_FLOAT_EQ(level->Target->localPosition().x, -2);
    EXPECT_NEAR(level->Target->position().x, 0.7f - 1, 1e-5f) << "the picture moves with the finger";
    // Would lead to -2 - 10 = -12 in level units; the bound stops it at -3.62 whatever the scale.
    level->OnWorldDelta({-5, 0, 0});
    EXPECT_FLOAT_EQ(level->Target->localPosition().x, -3.62f);
    level->OnSwipeEnd();
    EXPECT_TRUE(level->succ());
}

TEST_F(Level_SwipeTest, PanningStopsOnTheBoundsAndASwipeEndingOnTheAnswerWins) {
    // Mixes the cases in one step: x stays within its range, y = 3 is cut to 0.5 and the depth
    // part is dropped.
    level->OnWorldDelta({-2, 3, 7});
    EXPECT_FLOAT_EQ(X(), -2);
    EXPECT_FLOAT_EQ(level->Target->position().y, 0.5f);
    EXPECT_FLOAT_EQ(level->Target->position().z, 0) << "depth unchanged";
    level->OnWorldDelta({-5, -9, 0});
    EXPECT_FLOAT_EQ(X(), -3.62f);
    EXPECT_FLOAT_EQ(level->Target->position().y, -0.5f);

    // Has to exist before the swipe ends, or the message would be logged with nobody capturing it.
    eng::LogCapture log;
    // Here y rests on its lower bound of -0.5, while the scaled test wins with y = 0: height does
    // not decide the win.
    level->OnSwipeEnd();
    EXPECT_TRUE(log.Contains("swipe end"));
    EXPECT_TRUE(level->succ());
    EXPECT_EQ(picture->spriteRenderer->sprite(), picture->Succ);
    level->OnWorldDelta({2, 0, 0});
    EXPECT_FLOAT_EQ(X(), -3.62f) << "no panning once won";
    // The win is reported within 0.2 s, sooner than the standard sequence would allow with its 0.3
    // s before and after the mark.
    Seconds(0.2f);
    EXPECT_EQ(Marks("RightTip").size(), 1u);
    EXPECT_EQ(host->successes, 1);
    // succ() and IsSucc() are separate flags: this win sets the first and leaves the second
    // untouched.
    EXPECT_FALSE(level->IsSucc());
}

TEST_F(Level_SwipeTest, ASwipeEndingJustShortOfTheAnswerDoesNotWinTillNudgedOnto) {
    level->OnWorldDelta({-3.60f, 0, 0});
    level->OnSwipeEnd();
    EXPECT_FALSE(level->succ()) << "0.02 away";
    // Brings the picture to -3.6085, which is 0.0115 from the answer and still too far, so the
    // tolerance must be smaller than that.
    level->OnWorldDelta({-0.0085f, 0, 0});
    level->OnSwipeEnd();
    EXPECT_FALSE(level->succ()) << "0.0115 away";
    // Overshoots on purpose: the clamp puts the picture right on -3.62, so a player need not aim
    // precisely.
    level->OnWorldDelta({-1, 0, 0});
    level->OnSwipeEnd();
    EXPECT_TRUE(level->succ()) << "nudged onto the bound";
}

TEST_F(Level_SwipeTest, WhileAnItemIsDraggedAndForATenthOfASecondAfterThePictureDoesNotPan) {
    level->OnStartDragItem();
    level->OnWorldDelta({-1, 0, 0});
    EXPECT_FLOAT_EQ(X(), 0);
    level->OnEndDragItem();
    level->OnWorldDelta({-1, 0, 0});
    // Still inside the pause, which lasts 0.1 s from the end of the item drag; the later wait
    // brings the total to 0.11 s.
    Seconds(0.08f);
    level->OnWorldDelta({-1, 0, 0});
    EXPECT_FLOAT_EQ(X(), 0);
    Seconds(0.03f);
    level->OnWorldDelta({-1, 0, 0});
    // Exactly -1: the three movements ignored before were discarded, not saved up for later.
    EXPECT_FLOAT_EQ(X(), -1);
}

TEST_F(Level_SwipeTest, ANewDragSoonAfterTheLastKeepsThePause) {
    level->OnStartDragItem();
    level->OnEndDragItem();
    // The second drag begins 0.05 s into the pause. The first drag's clearing would fall due at
    // 0.1 s, and the check at 0.25 s shows that it no longer applies.
    Seconds(0.05f);
    level->OnStartDragItem();
    Seconds(0.2f);
    level->OnWorldDelta({-1, 0, 0});
    EXPECT_FLOAT_EQ(X(), 0) << "the first drag's clearing does not end the second";
    EXPECT_TRUE(level->isDragItem());
}

TEST_F(Level_SwipeTest, TheFingerPansThePictureButNotWhileItDragsAnItem) {
    auto* gestures = level->gameObject()->AddComponent<eng::GestureEvents>();
    // The same wiring a level needs in play: movement deltas pan, the end of a swipe judges. The
    // second listener ignores its argument because only the picture's place matters.
    gestures->onWorldDelta.AddListener([this](eng::Vector3 d) { level->OnWorldDelta(d); });
    gestures->onSwipeEnd.AddListener([this](eng::Vector3) { level->OnSwipeEnd(); });
    DragMove* leaf = MakeDraggable("Leaf", {2, 3}, level->Target.Get());
    // Press and release of the item bracket the block on panning, since the gesture component
    // keeps reporting the same finger.
    leaf->onPress.AddListener([this](eng::Ref<eng::Transform>) { level->OnStartDragItem(); });
    leaf->onRelease.AddListener([this](eng::Ref<eng::Transform>) { level->OnEndDragItem(); });
    Frames(1);

    Drag({2, 3}, {1, 2}, 0.2f);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_NEAR(At(leaf).x, 1, 0.011f) << "the item moved instead";

    // Outlasts the 0.1 s pause after the leaf's release, without which the next swipe would lose
    // its first movements.
    Seconds(0.2f);
    // Runs along y = -3, clear of the leaf now at (1, 2). The first swipe reaches -2 and ends
    // without a win; the second would reach -4 and stops on the answer.
    Drag({1, -3}, {-1, -3}, 0.2f);
    EXPECT_NEAR(X(), -2, 0.011f);
    EXPECT_FALSE(level->succ());
    Drag({1, -3}, {-1, -3}, 0.2f);
    EXPECT_FLOAT_EQ(X(), -3.62f);
    EXPECT_TRUE(level->succ());
}

// On a phone the picture is pulled with a finger, on a desktop with the mouse: both pan it.
TEST_F(Level_SwipeTest, AFingerOnATouchScreenPansThePictureAsTheMouseDoes) {
    auto* gestures = level->gameObject()->AddComponent<eng::GestureEvents>();
    gestures->onWorldDelta.AddListener([this](eng::Vector3 d) { level->OnWorldDelta(d); });
    gestures->onSwipeEnd.AddListener([this](eng::Vector3) { level->OnSwipeEnd(); });
    Frames(1);

    TouchDown(0, {2, 0});
    // Four moves of -0.5 take the finger from 2 to 0, so the picture should end near -2. Steps of
    // 0.5 are exact in floating point, so the loop does reach 0.
    for (float x = 1.5f; x >= 0; x -= 0.5f) TouchMove(0, {x, 0});
    TouchUp(0);
    Frames(1);
    EXPECT_NEAR(X(), -2, 0.011f);
    EXPECT_FALSE(level->succ());

    // Another -3 from about -2 passes the bound, so the pan started by touch is finished by a
    // pointer drag.
    Drag({2, 0}, {-1, 0}, 0.2f);
    EXPECT_FLOAT_EQ(X(), -3.62f);
    EXPECT_TRUE(level->succ());
}

TEST_F(Level_SwipeTest, DecoysEarnTheWrongMarkOnlyWhilePlaying) {
    eng::GameObject* decoy = Make("Decoy", level->transform());
    decoy->transform()->SetPosition({1, 1, 0});
    level->OnClick(decoy->transform());
    auto wrong = Marks("WrongTip");
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0]->transform()->position(), decoy->transform()->position());

    host->gaming = false;
    level->OnClick(decoy->transform());
    // Tried in the order that would win in play: -4 would be clamped onto the answer and the swipe
    // end would accept it.
    level->OnWorldDelta({-4, 0, 0});
    level->OnSwipeEnd();
    EXPECT_EQ(Marks("WrongTip").size(), 1u);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(level->succ());
}

} // namespace
