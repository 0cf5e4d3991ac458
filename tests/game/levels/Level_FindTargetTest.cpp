/*
 * Checks a level in which one thing must be found by tapping: the target wins, and anything else
 * earns a wrong mark under the finger. Taps go through a collider and its click component to the
 * level's OnClick, with a different kind of component for the tree and the sun. A win sets IsSucc
 * at once but reaches the host later, so the tests let time pass before they count successes.
 */
#include "game/levels/Level_FindTarget.h"

#include "game/mechanics/ClickEvent2d.h"
#include "game/mechanics/Clickable2d.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Ref;
using eng::Transform;
using eng::Vector2;

// A tree pressed through its own collider and a sun pressed through a child part.
class Level_FindTargetTest : public tap_test::TapWorld {
protected:
    Level_FindTargetTest() {
        level = Make("Level")->AddComponent<Level_FindTarget>();
        host->level = level->gameObject();
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->RightPos->SetPosition({2, 4, 0});
        auto judge = [this](Ref<Transform> t) { level->OnClick(t); };

        tree = MakeBox("Tree", {-1, -1}, level->transform(), {2, 2});
        tree->AddComponent<Clickable2d>()->OnClickItem.AddListener(judge);

        sun = Make("Sun", level->transform());
        sun->transform()->SetPosition({2, 4, 0});
        // The collider sits on the child while Target is its parent, so a tap on the disc has to
        // be judged as a tap on the sun.
        MakeBox("Disc", {2, 4}, sun->transform(), {0.6f, 0.6f})->AddComponent<ClickEvent2d>()->onClick.AddListener(judge);
        level->Target = sun->transform();
    }
    size_t Wrongs() { return MarksUnder(level->gameObject(), "WrongTip").size(); }
    size_t Rights() { return MarksUnder(level->gameObject(), "RightTip").size(); }

    Level_FindTarget* level;
    eng::GameObject* tree;
    eng::GameObject* sun;
};

TEST_F(Level_FindTargetTest, AWrongThingGetsTheWrongMarkWhereTheFingerIs) {
    int wrongEvents = 0;
    level->onWrong.AddListener([&] { ++wrongEvents; });
    // The point lies inside the tree's box but away from its centre at (-1, -1), so a mark placed
    // on the object instead of under the finger would fail.
    Tap({-0.4f, -1.6f});
    auto marks = MarksUnder(level->gameObject(), "WrongTip");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0]->transform()->position().x, -0.4f, 0.02f);
    EXPECT_NEAR(marks[0]->transform()->position().y, -1.6f, 0.02f);
    EXPECT_EQ(wrongEvents, 1);
    Seconds(1);
    EXPECT_FALSE(level->IsSucc());
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level_FindTargetTest, TheTargetWinsThroughTheStandardSequence) {
    Tap({2.1f, 3.9f});
    EXPECT_TRUE(level->IsSucc());
    EXPECT_EQ(host->successes, 0);
    Seconds(0.7f);
    EXPECT_EQ(host->successes, 1);
    ASSERT_EQ(Rights(), 1u);
    EXPECT_EQ(MarksUnder(level->gameObject(), "RightTip")[0]->transform()->position(), level->RightPos->position());
    EXPECT_EQ(Wrongs(), 0u);
}

TEST_F(Level_FindTargetTest, TapsAreIgnoredOnceSolvedOrOutOfPlay) {
    host->gaming = false;
    Tap({-1, -1});
    Tap({2, 4});
    EXPECT_EQ(Wrongs(), 0u);
    EXPECT_FALSE(level->IsSucc());

    // The same level is put back in play, which shows that the ignored taps left nothing behind.
    // The tap on the tree then falls between the win and its report to the host.
    host->gaming = true;
    Tap({2, 4});
    Tap({-1, -1});
    Seconds(1);
    EXPECT_EQ(Wrongs(), 0u);
    EXPECT_EQ(Rights(), 1u);
    EXPECT_EQ(host->successes, 1);
}

} // namespace
