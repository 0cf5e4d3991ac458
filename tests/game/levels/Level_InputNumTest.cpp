/*
 * Tests a level with a counter that is raised, lowered or cleared and then submitted, where 10 is
 * the right answer. The tests call the button methods directly and read the result from the text
 * on screen, which has to follow the value after each change. Submitting is what judges the
 * number, and both marks appear on the counter itself.
 */
#include "game/levels/Level_InputNum.h"

#include "engine/render/TextMesh.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

class Level_InputNumTest : public tap_test::TapWorld {
protected:
    Level_InputNumTest() {
        level = Make("Level")->AddComponent<Level_InputNum>();
        host->level = level->gameObject();
        level->NumText = Make("Num", level->transform())->AddComponent<eng::TextMesh>();
        level->NumText->transform()->SetPosition({1, -2, 0});
        // A text other than "0" proves that the level writes its start value by itself in the
        // first frame.
        level->NumText->SetText("?");
        Frames(1);
    }

    std::string Shown() const { return level->NumText->text(); }
    std::vector<eng::GameObject*> Marks(const char* name) { return MarksUnder(level->gameObject(), name); }

    Level_InputNum* level;
};

TEST_F(Level_InputNumTest, TheCounterStartsAtZeroAndAlwaysShowsItsValue) {
    EXPECT_EQ(Shown(), "0");
    // Zero is the floor: lowering it further changes neither the value nor the text.
    level->Decrease();
    EXPECT_EQ(level->value(), 0);
    EXPECT_EQ(Shown(), "0");
    for (int i = 0; i < 12; ++i) level->Increase();
    EXPECT_EQ(Shown(), "12");
    level->Decrease();
    EXPECT_EQ(Shown(), "11");
    level->Clear();
    EXPECT_EQ(level->value(), 0);
    EXPECT_EQ(Shown(), "0");
}

TEST_F(Level_InputNumTest, TenAndSubmitWinsAtOnceWithTheMarkOnTheCounter) {
    for (int i = 0; i < 10; ++i) level->Increase();
    level->Submit();
    // No time passes after Submit, so the win has to reach the host within that call.
    EXPECT_EQ(host->successes, 1);
    auto right = Marks("RightTip");
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0]->transform()->position(), level->NumText->transform()->position());
    EXPECT_EQ(level->value(), 10);
}

TEST_F(Level_InputNumTest, AWrongNumberEarnsTheWrongMarkOnTheCounterAndKeepsTheValue) {
    int wrongs = 0, succs = 0;
    level->onWrong.AddListener([&] { ++wrongs; });
    level->onSucc.AddListener([&] { ++succs; });
    for (int i = 0; i < 9; ++i) level->Increase();
    level->Submit();
    EXPECT_EQ(wrongs, 1) << "the scene's pictures react to a wrong count";
    EXPECT_EQ(succs, 0);
    auto wrong = Marks("WrongTip");
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0]->transform()->position(), level->NumText->transform()->position());
    EXPECT_EQ(Shown(), "9");
    // The rejected 9 is kept, so one more step makes the right 10.
    level->Increase();
    level->Submit();
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(succs, 1) << "and to the right one";
    EXPECT_EQ(wrongs, 1);
}

} // namespace
