/*
 * Exercises a multiple-choice level in which a press on an option lights its background and passes
 * its transform to the level for judging. A wrong option fades back and gets a mark while play
 * goes on; the right one stays lit and reports the win in the same frame. Option and level share
 * the work: the button handles its own colour and timer, the level decides what is right.
 */
#include "game/levels/Level_SelectOptionButton.h"

#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/OptionButton.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Color;
using eng::Vector2;

// The two colours must differ, since the tests tell a lit option from a resting one by comparing
// the background with them.
const Color Plain = Color::White();
const Color Lit = Color(1, 0.8f, 0.2f, 1);

// Four answers in a row; the third is right.
class Level_SelectOptionButtonTest : public tap_test::TapWorld {
protected:
    Level_SelectOptionButtonTest() {
        level = Make("Level")->AddComponent<Level_SelectOptionButton>();
        host->level = level->gameObject();
        for (int i = 0; i < 4; ++i) {
            std::string name = "Option" + std::to_string(i);
            eng::GameObject* go = MakeBox(name.c_str(), At(i), level->transform());
            auto* option = go->AddComponent<OptionButton>();
            // The background sits on the same object as the button and its box, and starts in the
            // default colour so that a reset can be compared with it.
            option->Bg = go->AddComponent<eng::SpriteRenderer>();
            option->Bg->SetColor(Plain);
            option->DefaultBgColor = Plain;
            option->SelectBgColor = Lit;
            option->OnClickItem.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
            options.push_back(option);
        }
        // Target is set after the loop, once the third option exists; the level compares the
        // pressed transform with it.
        level->Target = options[2]->transform();
    }
    // Spaces the options 1.5 apart, centred on x = 0: -2.25, -0.75, 0.75 and 2.25, all at y = -1.
    static Vector2 At(int i) { return {-2.25f + 1.5f * static_cast<float>(i), -1}; }
    std::vector<eng::GameObject*> Wrongs() { return MarksUnder(level->gameObject(), "WrongTip"); }
    std::vector<eng::GameObject*> Rights() { return MarksUnder(level->gameObject(), "RightTip"); }

    Level_SelectOptionButton* level;
    std::vector<OptionButton*> options;
};

TEST_F(Level_SelectOptionButtonTest, AWrongOptionFlashesAndGetsTheWrongMarkOnIt) {
    // Taps off centre on purpose, so that the mark's position shows it is placed on the option and
    // not under the finger.
    Tap(At(0) + Vector2(0.3f, 0.3f));
    EXPECT_EQ(options[0]->Bg->color(), Lit);
    ASSERT_EQ(Wrongs().size(), 1u);
    EXPECT_EQ(Wrongs()[0]->transform()->position(), options[0]->transform()->position());
    EXPECT_FALSE(options[0]->IsRight);
    Seconds(0.25f);
    EXPECT_EQ(options[0]->Bg->color(), Plain);
    EXPECT_EQ(host->successes, 0);

    // No wrong tap fails the level: the next one is judged as well.
    Tap(At(1));
    EXPECT_EQ(Wrongs().size(), 2u);
}

TEST_F(Level_SelectOptionButtonTest, TheRightOptionStaysLitAndEndsTheLevelAtOnce) {
    // Counts onSucc, which must stay at 0: this level reports to the host directly instead of
    // going through that event.
    int succEvents = 0;
    level->onSucc.AddListener([&] { ++succEvents; });
    // Pressed without a release, to prove that the answer is judged on the way down.
    Press(At(2));
    // Reported in the frame of the press, without the timed success sequence.
    EXPECT_EQ(host->successes, 1);
    ASSERT_EQ(Rights().size(), 1u);
    EXPECT_EQ(Rights()[0]->transform()->position(), options[2]->transform()->position());
    Release();
    // Long enough for the colour reset of a wrong option to have run, so a background still lit
    // means the right option is exempt from it.
    Seconds(1);
    EXPECT_EQ(options[2]->Bg->color(), Lit);
    EXPECT_TRUE(options[2]->IsRight);
    EXPECT_EQ(Wrongs().size(), 0u);
    EXPECT_EQ(succEvents, 0);
    EXPECT_EQ(host->successes, 1);
}

TEST_F(Level_SelectOptionButtonTest, OutsideThePlayStateAPressDoesNothingAtAll) {
    int reports = 0;
    // Listens on the buttons themselves, so the test shows that the press is stopped there and not
    // merely ignored by the level.
    for (auto* o : options) o->OnClick.AddListener([&] { ++reports; });
    host->gaming = false;
    for (int i = 0; i < 4; ++i) Tap(At(i));
    Seconds(0.5f);
    EXPECT_EQ(reports, 0);
    for (auto* o : options) EXPECT_EQ(o->Bg->color(), Plain) << o->name();
    // The four children are the options themselves.
    EXPECT_EQ(level->transform()->childCount(), 4);  // no mark of either kind
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level_SelectOptionButtonTest, EachPressResetsItsFlashOnItsOwnTime) {
    // A longer reset time leaves room for a second press before the first one's reset is due.
    options[1]->ResetBgTime = 0.5f;
    Tap(At(1));
    Seconds(0.3f);
    Tap(At(1));
    // 0.55 s after the first press: its reset has come, though the second press's has not.
    Seconds(0.22f);
    EXPECT_EQ(options[1]->Bg->color(), Plain);
    // Now the second press's own reset is due too; it finds the background already plain and
    // leaves it so.
    Seconds(0.3f);
    EXPECT_EQ(options[1]->Bg->color(), Plain);
}

} // namespace
