/*
 * Places the sun at chosen points, hands it to OnDrop and lets simulated time run, then reads the
 * sky colour, the owl's sprite and the host's success count. The fixture wires the level by hand
 * and passes one frame before a test acts. A drop with the whole sun out of view starts a timed
 * chain: the sky darkens, the owl wakes and the level counts as won, then the mark and the report
 * to the host follow, and last the sky object is hidden. Taps go straight to OnClick and are
 * counted through onWrong.
 */
#include "game/levels/Level005.h"

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "tests/game/mechanics/TapWorld.h"

namespace {

using eng::Vector3;

// A camera over the middle of the world, a sun of one unit in its sky, the sky picture and
// a sleeping owl. The sun's drop is played by placing it and calling OnDrop.
class Level005Test : public tap_test::TapWorld {
protected:
    Level005Test() {
        camera = Make("Camera")->AddComponent<eng::Camera>();
        level = Make("Level")->AddComponent<Level005>();
        host->level = level->gameObject();
        sun = Make("Sun", level->transform());
        sun->transform()->SetPosition({1.5f, 4, 0});
        sun->AddComponent<eng::SpriteRenderer>()->SetSprite(eng::Resources::Load<eng::Sprite>("shape:circle"));
        level->Sun = sun->transform();
        level->Sky = Make("Sky", level->transform())->AddComponent<eng::SpriteRenderer>();
        level->Owl = Make("Owl", level->transform())->AddComponent<eng::SpriteRenderer>();
        level->OwlAwake = eng::Resources::Load<eng::Sprite>("shape:star");
        level->DarkColor = eng::Color(0.1f, 0.1f, 0.3f, 1);
        level->RightPos = Make("RightPos", level->transform())->transform();
        level->onWrong.AddListener([this] { ++wrongs; });
        Frames(1);
    }

    // The sun must be moved first, because the tests judge the drop by where its transform stands
    // when OnDrop runs; no pointer drag is involved.
    void DropSunAt(Vector3 at) {
        sun->transform()->SetPosition(at);
        level->OnDrop(sun->transform());
    }
    std::vector<eng::GameObject*> Rights() { return MarksUnder(level->gameObject(), "RightTip"); }
    bool SkyIsDark() const { return level->Sky->color() == level->DarkColor; }

    eng::Camera* camera;
    Level005* level;
    eng::GameObject* sun;
    int wrongs = 0;
};

TEST_F(Level005Test, ASunStillPartlyOnScreenChangesNothing) {
    eng::Rect view = camera->ViewBounds();
    // The sun is one unit wide: its centre a little past an edge leaves half of it in sight.
    for (Vector3 at : {Vector3(view.xMax() + 0.3f, 0, 0), Vector3(0, view.yMax() + 0.3f, 0), Vector3(view.xMin() - 0.3f, view.yMin(), 0),
                       Vector3(0, 0, 0)}) {
        DropSunAt(at);
        // A winning drop has the sky fully dark within 0.55 s, so 0.7 s is long enough for a
        // darkening started by mistake to show.
        Seconds(0.7f);
        EXPECT_EQ(level->Sky->color(), eng::Color::White()) << at.x << ", " << at.y;
        EXPECT_FALSE(level->IsSucc());
    }
}

TEST_F(Level005Test, TheSunOutOfSightBringsTheNightAndTheOwlWakesThenTheSkyGoes) {
    // With a half width of 0.5, a centre 0.6 past the right edge puts the sun's near side 0.1
    // outside the view.
    DropSunAt({camera->ViewBounds().xMax() + 0.6f, 0, 0});
    Seconds(0.3f);
    EXPECT_FALSE(SkyIsDark());
    EXPECT_NE(level->Sky->color(), eng::Color::White()) << "darkening";
    EXPECT_FALSE(level->dark());
    // The waits add up: at 0.3 s the colour is between white and DarkColor, at 0.55 s it has
    // arrived and the win is set.
    Seconds(0.25f);
    EXPECT_TRUE(SkyIsDark());
    EXPECT_TRUE(level->dark());
    EXPECT_EQ(level->Owl->sprite(), level->OwlAwake);
    EXPECT_TRUE(level->IsSucc());

    Seconds(0.65f);
    EXPECT_EQ(Rights().size(), 1u);
    EXPECT_EQ(host->successes, 1);
    EXPECT_TRUE(level->Sky->gameObject()->activeSelf());
    Seconds(0.75f);
    EXPECT_FALSE(level->Sky->gameObject()->activeSelf()) << "0.7 s after the win was reported";
}

TEST_F(Level005Test, EveryDropOutOfSightDarkensAgainButTheLevelIsWonOnce) {
    DropSunAt({0, camera->ViewBounds().yMax() + 1, 0});
    // At 0.2 s the first darkening is still under way, so the second drop lands in the middle of
    // it.
    Seconds(0.2f);
    DropSunAt({0, camera->ViewBounds().yMax() + 2, 0});
    Seconds(2.5f);
    EXPECT_EQ(host->successes, 1);
    EXPECT_EQ(Rights().size(), 1u);
}

TEST_F(Level005Test, ATapIsWrongUntilTheWin) {
    level->OnClick(level->Owl->transform());
    EXPECT_EQ(wrongs, 1);
    DropSunAt({0, camera->ViewBounds().yMin() - 1, 0});
    Seconds(0.6f);
    ASSERT_TRUE(level->IsSucc());
    // The same tap that raised the count before the win must now leave it at 1.
    level->OnClick(level->Owl->transform());
    EXPECT_EQ(wrongs, 1);
}

} // namespace
