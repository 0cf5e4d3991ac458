/*
 * Tests a level won by tapping one target among several people. Taps reach OnClick through each
 * person's Clickable2d; the target brings the win and a mark with no waiting, while the others
 * raise onWrong. Out of play, neither result may happen.
 */
#include "game/levels/Level003.h"

#include "game/mechanics/Clickable2d.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

// Three people in a row; the one in the middle is the thief.
class Level003Test : public tap_test::TapWorld {
protected:
    Level003Test() {
        level = Make("Level")->AddComponent<Level003>();
        host->level = level->gameObject();
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            eng::GameObject* p = MakeBox("Person", {x, 0}, level->transform());
            p->AddComponent<Clickable2d>()->OnClickItem.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
        }
        // Children keep the order they were made in, so index 1 is the person at x = 0.
        level->Target = level->transform()->GetChild(1);
        level->onWrong.AddListener([this] { ++wrongs; });
        level->onSucc.AddListener([this] { ++succs; });
        Frames(1);
    }
    std::vector<eng::GameObject*> Rights() { return MarksUnder(level->gameObject(), "RightTip"); }

    Level003* level;
    int wrongs = 0, succs = 0;
};

TEST_F(Level003Test, TheTargetWinsAtOnceWithTheRightMarkOnItAndTheOthersAreWrong) {
    Tap({-2, 0});
    Tap({2, 0.3f});
    EXPECT_EQ(wrongs, 2);
    EXPECT_EQ(host->successes, 0);
    // Off the centre of the person: the mark is expected at the target's own position, not where
    // the finger was.
    Tap({0.2f, 0.2f});
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(succs, 1);
    ASSERT_EQ(Rights().size(), 1u);
    EXPECT_EQ(Rights()[0]->transform()->position(), level->Target->position());
    EXPECT_EQ(wrongs, 2);
}

TEST_F(Level003Test, OutOfPlayNoTapCounts) {
    host->gaming = false;
    Tap({0, 0});
    Tap({2, 0});
    EXPECT_EQ(wrongs, 0);
    EXPECT_TRUE(Rights().empty());
    EXPECT_EQ(host->successes, 0);
}

} // namespace
