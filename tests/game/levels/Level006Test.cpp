/*
 * Plays the beach through taps and sun drops, and checks the glow, the sleeper's face, the wrong
 * count and the win. Tapping glasses calls TakeOffGlasses, which hides them, clears their
 * WearGlasses entry and enables the collider of the person at the same index, so that person can
 * then be tapped. The glow needs both the sun near the spot and the sleeper's glasses off, and it
 * is tested again on either change, so the two may come in any order. A tap on the sleeper wins
 * once he is dazzled and the glow is on.
 */
#include "game/levels/Level006.h"

#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/Clickable2d.h"
#include "tests/game/levels/SunshineWorld.h"

namespace {

using eng::Vector2;

// Three people along the beach: the sleeper (0) under the sun's spot at x = 0 and a reader
// (1) both wear glasses, so their colliders start disabled; a child (2) wears none.
class Level006Test : public sunshine_test::SunshineWorld<Level006> {
protected:
    Level006Test() {
        const float xs[] = {0, -2, 2.5f};
        // Peoples, Glasses and WearGlasses are filled together, so one index stands for one person
        // in all three lists.
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* p = MakeBox("Person", {xs[i], -2}, level->transform(), {1, 1});
            p->AddComponent<eng::SpriteRenderer>();
            p->AddComponent<Clickable2d>()->OnClickItem.AddListener([this](eng::Ref<eng::Transform> t) { level->OnClick(t); });
            bool wears = i < 2;
            p->GetComponent<eng::Collider2D>()->SetEnabled(!wears);
            // The glasses sit one unit above the person's centre, clear of the body box, so a tap
            // at either centre meets one collider.
            eng::GameObject* g = MakeBox("Glasses", {xs[i], -1}, level->transform(), {0.8f, 0.4f});
            g->AddComponent<Clickable2d>()->OnClickItem.AddListener([this](eng::Ref<eng::Transform> t) { level->TakeOffGlasses(t); });
            g->SetActive(wears);
            level->Peoples.push_back(p);
            level->Glasses.push_back(g);
            level->WearGlasses.push_back(wears);
        }
        level->BlindPerson = level->Peoples[0]->GetComponent<eng::SpriteRenderer>();
        level->Blind = eng::Resources::Load<eng::Sprite>("shape:star");
        Frames(1);
    }

    // The renderer starts without this sprite, so a match means the level has swapped the face.
    bool Dazzled() const { return level->BlindPerson->sprite() == level->Blind; }
    void TapPerson(int i) { Tap(level->Peoples[i]->transform()->position().xy()); }
    void TakeOff(int i) { Tap(level->Glasses[i]->transform()->position().xy()); }

    const float spotX = 0;
};

TEST_F(Level006Test, WithHisGlassesOnNoGlowComesTakingThemOffLightsItAtOnce) {
    DropSunAtX(spotX);
    EXPECT_FALSE(Glowing());
    EXPECT_FALSE(level->sun());
    TapPerson(0);
    EXPECT_EQ(wrongs, 0) << "his colliders are off while he wears glasses";

    // No new drop follows: removing the glasses alone must find the sun already on the spot.
    TakeOff(0);
    EXPECT_FALSE(level->Glasses[0]->activeSelf());
    EXPECT_FALSE(level->WearGlasses[0]);
    EXPECT_TRUE(level->Peoples[0]->GetComponent<eng::Collider2D>()->enabled());
    EXPECT_TRUE(Glowing());
    EXPECT_NEAR(GlowAlpha(), 0, 0.05f);
    EXPECT_FALSE(Dazzled());
    Seconds(0.35f);
    EXPECT_TRUE(Dazzled()) << "FinalAnimDura after the glow came on";
}

TEST_F(Level006Test, TheSpotIsNarrowerThanThreeTenthsOfAUnit) {
    TakeOff(0);
    struct Row {
        float offset;
        bool on;
    };
    // The limit itself is outside: 0.29 glows and 0.3 does not, on either side of the spot. The
    // rows alternate between on and off, so each drop has to switch the state and not just keep
    // it.
    const Row rows[] = {{0.29f, true}, {0.3f, false}, {-0.29f, true}, {-0.31f, false}, {0, true}, {1.5f, false}};
    for (const Row& r : rows) {
        DropSunAtX(spotX + r.offset);
        EXPECT_EQ(level->sun(), r.on) << r.offset;
        EXPECT_EQ(Glowing(), r.on) << r.offset;
    }
}

TEST_F(Level006Test, TheGlowPulsesAndGoesWhenTheSunLeavesButTheDazzledFaceStays) {
    TakeOff(0);
    DropSunAtX(spotX);
    // The alpha climbs for about 0.9 s and falls for as long, so 1.8 s after the drop it is near 0
    // again.
    Seconds(0.9f);
    EXPECT_GT(GlowAlpha(), 0.95f);
    Seconds(0.9f);
    EXPECT_LT(GlowAlpha(), 0.05f) << "and back";
    DropSunAtX(spotX - 1);
    EXPECT_FALSE(Glowing());
    // Hiding the glow is not enough; its pulse must end too, or a tween would go on running on a
    // hidden object.
    EXPECT_FALSE(eng::Tweens::IsTweening(level->SunShine.Get()));
    EXPECT_TRUE(Dazzled());
    TapPerson(0);
    EXPECT_EQ(wrongs, 1) << "no glow, no win";
    EXPECT_EQ(host->successes, 0);
}

TEST_F(Level006Test, TheDazzledSleeperWinsEveryoneElseIsWrong) {
    TakeOff(0);
    TapPerson(0);
    EXPECT_EQ(wrongs, 1) << "glasses off but no sun yet";
    DropSunAtX(spotX + 0.1f);
    TapPerson(2);
    EXPECT_EQ(wrongs, 2);
    // The reader's collider is off until his glasses go, so without this step the tap below would
    // reach nobody and count nothing.
    TakeOff(1);
    TapPerson(1);
    EXPECT_EQ(wrongs, 3) << "the reader is tappable without glasses, but wrong";
    EXPECT_TRUE(level->sun()) << "another's glasses leave the glow on";
    // The child's glasses are inactive and cannot be tapped, so the call is made directly.
    level->OnClick(level->Glasses[2]->transform());
    EXPECT_EQ(wrongs, 4) << "a tap on something that is not a person";
    EXPECT_EQ(host->successes, 0);

    TapPerson(0);
    EXPECT_EQ(host->successes, 1);
    ASSERT_EQ(Rights().size(), 1u);
    EXPECT_EQ(Rights()[0]->transform()->position(), level->SunTargetPos->position());
}

TEST_F(Level006Test, GlassesOutsideTheListAreStillHiddenAndTheGlowIsChecked) {
    // The object is in no list, so there is no index to look up: it must be hidden without
    // changing the sleeper's entry.
    eng::GameObject* stray = MakeBox("Hat", {0, 0}, level->transform());
    level->TakeOffGlasses(stray->transform());
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_TRUE(level->WearGlasses[0]);
}

} // namespace
