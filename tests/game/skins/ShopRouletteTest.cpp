/*
 * Buys in the shop and follows the roulette frame by frame, checking which tiles light up, how
 * long each pause lasts and what state the winner is left in. Roll does the watching: it presses
 * the buy handler, samples the first page once per frame and returns what it saw as a Run, which
 * the tests then compare with expected times. Coins and unlocks have to be stored before OpenShop,
 * and Roll needs the shop already open. The last test rolls nothing and asks the shop for its
 * pauses directly.
 */
#include <cmath>

#include "game/skins/ShopScreen.h"
#include "tests/game/skins/ShopWorld.h"

namespace {

// One frame at 60 per second, used as the tolerance for measured times: Roll looks only between
// frames, so it can notice a change up to a frame after it was due.
constexpr double kFrame = 1.0 / 60.0;

class ShopRouletteTest : public shop_test::ShopWorld {
protected:
    // Holds the time a tile was first seen lit, not how long it stayed lit.
    struct Highlight {
        CarSkinItemUI* tile;
        double at;
    };
    // The winner stays null if no locked tile changed its picture while Roll was watching, and
    // wonAt means something only when there is a winner.
    struct Run {
        double boughtAt = 0;
        std::vector<Highlight> highlights;
        CarSkinItemUI* winner = nullptr;
        double wonAt = 0;
    };

    // Buys on page 1 and watches the tiles frame by frame until the shop takes input again.
    Run Roll() {
        Run run;
        // The locked tiles are collected before the press, because the purchase unlocks the
        // vehicle at once and the winner would be missing from a list made afterwards.
        std::vector<CarSkinItemUI*> locked;
        for (auto& tile : shop->PageItems(0))
            if (!tile->IsUnlocked()) locked.push_back(tile.Get());
        run.boughtAt = Now();
        shop->OnClick100Buy();
        // Frame 0 is sampled before any time passes, so a tile lit by the press itself gets
        // exactly the time boughtAt. The limit of 1200 frames, about 20 seconds, ends the loop if
        // the mask stays up.
        for (int frame = 0; frame < 1200 && (frame == 0 || TouchMaskShown()); ++frame) {
            std::vector<CarSkinItemUI*> lit = Highlighted(0);
            EXPECT_LE(lit.size(), 1u) << "one highlight at a time";
            // Only a change of tile adds an entry: frames showing A, A, B, B give two highlights,
            // A and B, each with the time of its first frame.
            if (lit.size() == 1 && (run.highlights.empty() || run.highlights.back().tile != lit[0]))
                run.highlights.push_back({lit[0], Now()});
            // The vehicle is granted at the press; the player sees it won when its tile
            // trades the lock picture for the vehicle's icon.
            for (CarSkinItemUI* tile : locked)
                if (!run.winner && tile->Icon->sprite() != tile->UnlockSprite) {
                    run.winner = tile;
                    run.wonAt = Now();
                }
            Frames(1);
        }
        return run;
    }
};

TEST_F(ShopRouletteTest, WithTheDefaultsThirteenHighlightsNeverRepeatATileAndTheThirteenthWinsHalfASecondLater) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        // Each seed starts from an empty store and new services, so the sounds, unlocks and coins
        // of one roll do not count towards the next.
        Reset();
        RandomTools::Seed(seed);
        Stored("Coins", 1000);
        OpenShop();
        // A straight line replaces the shop's own curve before the roll, which lets the expected
        // pauses be worked out with plain arithmetic below.
        shop->RandomIntervalCurve = AnimationCurve::Linear(0, 0, 1, 1);
        Run run = Roll();

        // A tile lit twice in a row would show as one highlight with two sounds.
        EXPECT_EQ(Sounds("skin_unlock_select"), 13) << seed;
        ASSERT_EQ(run.highlights.size(), 13u) << seed;
        for (size_t i = 0; i < run.highlights.size(); ++i) {
            EXPECT_FALSE(run.highlights[i].tile->SkinId() == IdAt(0)) << "owned skins are not rolled";
            // Linear pacing: the pause before step k is 0.1 + 0.4 * min(k / 12, 1).
            const int step = static_cast<int>(i) + 1;
            // Step 1 waits about 0.133 s, step 6 waits 0.3 s, and steps 12 and 13 both wait the
            // full 0.5 s because the fraction stops at 1.
            const double pause = 0.1 + 0.4 * std::min(step / 12.0, 1.0);
            const double since = run.highlights[i].at - (i == 0 ? run.boughtAt : run.highlights[i - 1].at);
            EXPECT_NEAR(since, pause, kFrame + 1e-4) << "seed " << seed << " step " << step;
        }
        ASSERT_TRUE(run.winner) << seed;
        EXPECT_EQ(run.winner, run.highlights.back().tile);
        EXPECT_NEAR(run.wonAt - run.highlights.back().at, 0.5, kFrame + 1e-4);
        EXPECT_TRUE(Highlighted(0).empty()) << "the highlights go off before the win";

        EXPECT_EQ(Skins().CurrentSkinId.Value(), run.winner->SkinId());
        EXPECT_NE(run.winner->Icon->sprite(), run.winner->UnlockSprite);
        for (auto& tile : shop->PageItems(0)) EXPECT_EQ(tile->BgSelect->activeSelf(), tile.Get() == run.winner);
        EXPECT_TRUE(run.winner->Anim->gameObject()->activeSelf());
        EXPECT_TRUE(run.winner->Anim->GetCurrentAnimatorStateInfo(0).IsName("Play"));
        EXPECT_EQ(Sounds("car_reward_get"), 1);
        EXPECT_EQ(Resources("skin_" + std::to_string(run.winner->SkinId())), 1);
        EXPECT_FALSE(TouchMaskShown());
        EXPECT_TRUE(Shown("BtnBuy1"));
        // The camera takes CamTime to leave and CamTime to return, so the new vehicle is looked
        // for after both halves and a small margin.
        Seconds(shop->CamTime * 2 + 0.05f);
        // Data points into SkinList itself, so subtracting the start of the list gives the index
        // of the winning record.
        EXPECT_EQ(CarsOnStage(), std::vector<std::string>{ModelAt(run.winner->Data - Skins().SkinList.data())});
    }
}

TEST_F(ShopRouletteTest, WithTwoLockedTilesTheRouletteAlternatesBetweenThem) {
    // These are record indices counted from 0, so the locked tiles are numbers 4 and 8 of the
    // first page.
    StoredUnlockedExcept({3, 7});
    Stored("Coins", 1000);
    OpenShop();
    Run run = Roll();
    ASSERT_EQ(run.highlights.size(), 13u);
    EXPECT_EQ(Sounds("skin_unlock_select"), 13);
    CarSkinItemUI* first = run.highlights[0].tile;
    ASSERT_TRUE(first == Tile(0, 4) || first == Tile(0, 8));
    CarSkinItemUI* second = first == Tile(0, 4) ? Tile(0, 8) : Tile(0, 4);
    // With two candidates and no tile lit twice in a row, the first pick settles all the others:
    // even indices repeat it, and the last index, 12, is even.
    for (size_t i = 0; i < run.highlights.size(); ++i) EXPECT_EQ(run.highlights[i].tile, i % 2 == 0 ? first : second) << i;
    EXPECT_EQ(run.winner, first) << "thirteen alternating steps end where they began";
    EXPECT_FALSE(second->IsUnlocked());
    EXPECT_TRUE(Shown("BtnBuy1")) << "one skin is still for sale";
    // The price has risen after one purchase; the first one costs 100, as the balance in the next
    // test shows.
    EXPECT_EQ(shop->CurrentBuyCost(), 150);
}

TEST_F(ShopRouletteTest, TheLastLockedTileIsLitForAFifthOfASecondWinsAndKeepsItsHighlightAndTheButtonGoes) {
    StoredUnlockedExcept({5});
    Stored("Coins", 1000);
    OpenShop();
    Run run = Roll();
    ASSERT_EQ(run.highlights.size(), 1u);
    EXPECT_EQ(run.highlights[0].tile, Tile(0, 6));
    // No frame of tolerance is needed here, since Roll takes its first sample at the very time of
    // the press.
    EXPECT_NEAR(run.highlights[0].at, run.boughtAt, 1e-6) << "lit at once";
    EXPECT_EQ(run.winner, Tile(0, 6));
    EXPECT_NEAR(run.wonAt - run.boughtAt, 0.2, kFrame + 1e-4);
    EXPECT_EQ(Sounds("skin_unlock_select"), 0);
    EXPECT_EQ(Sounds("car_reward_get"), 1);
    // Unlike the thirteen-step roll, which turns its highlights off before the win, this one
    // leaves the highlight on.
    EXPECT_EQ(Highlighted(0), std::vector<CarSkinItemUI*>{Tile(0, 6)});
    EXPECT_TRUE(Tile(0, 6)->BgSelect->activeSelf());
    EXPECT_TRUE(Tile(0, 6)->Anim->gameObject()->activeSelf());
    EXPECT_EQ(Skins().CurrentSkinId.Value(), IdAt(5));
    EXPECT_FALSE(TouchMaskShown());
    EXPECT_FALSE(Shown("BtnBuy1")) << "nothing is left to unlock on page 1";
    EXPECT_EQ(Profile().Coins.Value(), 1000 - 100);
}

TEST_F(ShopRouletteTest, ThePausesFollowTheCurveBetweenTheShortestAndTheLongest) {
    OpenShop();
    shop->RandomIntervalStart = 0.2f;
    shop->RandomIntervalEnd = 0.6f;
    // A step is looked up at step / 12. Step 6 lands on the middle key, 0.25, and step 9 lies
    // halfway between 0.25 and 1, giving 0.625 and a pause of 0.45 s.
    shop->RandomIntervalCurve = AnimationCurve({{0, 0}, {0.5, 0.25}, {1, 1}});
    EXPECT_FLOAT_EQ(shop->RandomInterval(6), 0.2f + 0.4f * 0.25f);
    EXPECT_FLOAT_EQ(shop->RandomInterval(9), 0.2f + 0.4f * 0.625f);
    EXPECT_FLOAT_EQ(shop->RandomInterval(12), 0.6f);
    EXPECT_FLOAT_EQ(shop->RandomInterval(13), 0.6f) << "past the end the curve holds";
    // This curve leaves the range at both ends: step 1 gives -1 + 3/12 = -0.75, held at 0, and
    // step 11 gives 1.75, held at 1.
    shop->RandomIntervalCurve = AnimationCurve({{0, -1}, {1, 2}});
    EXPECT_FLOAT_EQ(shop->RandomInterval(1), 0.2f) << "the blend is clamped to 0..1";
    EXPECT_FLOAT_EQ(shop->RandomInterval(11), 0.6f);
}

} // namespace
