/*
 * Drives the shop screen with taps and stepped frames and checks what it shows: tile states, page
 * position, arrows, buy buttons and the vehicle on the stage. Stored values come first, then the
 * shop is opened, and after each action the tests look either at once or after enough time for a
 * slide to end, which separates immediate changes from delayed ones. Records count from 0 and
 * tiles from 1, so record 12 is tile 4 of the second page.
 */
#include "game/skins/ShopScreen.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "tests/game/skins/ShopWorld.h"

namespace {

using ShopScreenTest = shop_test::ShopWorld;

// The position is relative to the parent, so the place of the shop on the canvas does not enter
// the comparisons.
float LocalX(eng::Transform* t) { return t->localPosition().x; }

// Strictly between two ends, whichever way round they are.
bool Between(float x, float a, float b) { return x > std::min(a, b) && x < std::max(a, b); }

TEST_F(ShopScreenTest, AFreshInstallOpensOnPageOneWithTheStarterOnStageAndTheRestLocked) {
    OpenShop();
    // The loops below index all kRecords records, so a shorter table has to stop the test here.
    ASSERT_GE(Skins().SkinList.size(), static_cast<size_t>(kRecords));
    EXPECT_EQ(shop->CurrentPage(), 0);
    EXPECT_FALSE(TouchMaskShown());
    ASSERT_EQ(shop->PageItems(0).size(), 9u);
    ASSERT_EQ(shop->PageItems(1).size(), 9u);
    for (int page = 0; page < 2; ++page) {
        for (int k = 1; k <= 9; ++k) {
            CarSkinItemUI* tile = Tile(page, k);
            // Nine tiles to a page: page 1, tile 1 gives 9 + 1 - 1 = record 9.
            const int record = page * 9 + k - 1;
            // The addresses are compared because a tile refers to the record in the manager's
            // list, not to a copy of it.
            EXPECT_EQ(tile->Data, &Skins().SkinList[static_cast<size_t>(record)]) << page << "/" << k;
            EXPECT_EQ(tile->gameObject()->name(), "Item" + std::to_string(k));
            const bool starter = record == 0;
            EXPECT_EQ(tile->IsUnlocked(), starter) << record;
            EXPECT_EQ(tile->Icon->sprite() == tile->UnlockSprite, !starter) << record;
            EXPECT_EQ(tile->BgSelect->activeSelf(), starter) << record;
            EXPECT_FALSE(tile->BgRandoming->activeSelf());
            EXPECT_FALSE(tile->Anim->gameObject()->activeSelf());
        }
    }
    // Page 2 is a copy of the designed page beside it, under the same parent.
    ASSERT_TRUE(shop->Pages[0] && shop->Pages[1]);
    // The first page is the designed page itself; only the second one is created when the shop
    // starts.
    EXPECT_EQ(shop->Pages[0].Get(), shop->PagePrefab.Get());
    EXPECT_EQ(shop->Pages[1]->parent(), shop->Pages[0]->parent());
    EXPECT_FLOAT_EQ(LocalX(shop->Pages[1].Get()) - LocalX(shop->Pages[0].Get()), shop->PageMargin);
    EXPECT_FLOAT_EQ(LocalX(shop->PageRoot.Get()), 0);

    EXPECT_FALSE(Shown("PageBar/BtnLastPage"));
    EXPECT_TRUE(Shown("PageBar/BtnNextPage"));
    EXPECT_TRUE(Shown("BtnBuy1"));
    EXPECT_FALSE(Shown("BtnBuy2"));
    EXPECT_EQ(shop->PagePoints[0]->color(), shop->PointOnColor);
    EXPECT_EQ(shop->PagePoints[1]->color(), shop->PointOffColor);
    EXPECT_EQ(CarsOnStage(), std::vector<std::string>{ModelAt(0)});
}

TEST_F(ShopScreenTest, TheShopOpensOnPageTwoWhenTheCurrentSkinLiesThere) {
    // IdAt loads the table if it is still empty, so the id is available before OpenShop starts the
    // services.
    const int id = IdAt(12);
    Stored("CurrentSkinId", id);
    // Only the starter is owned without being listed, so record 12 is stored as unlocked as well
    // as current.
    StoredText("UnlockedSkin", std::to_string(id));
    OpenShop();
    EXPECT_EQ(shop->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(LocalX(shop->PageRoot.Get()), -shop->PageMargin);
    EXPECT_TRUE(Shown("PageBar/BtnLastPage"));
    EXPECT_FALSE(Shown("PageBar/BtnNextPage"));
    EXPECT_FALSE(Shown("BtnBuy1"));
    EXPECT_TRUE(Shown("BtnBuy2"));
    EXPECT_EQ(shop->PagePoints[0]->color(), shop->PointOffColor);
    EXPECT_EQ(shop->PagePoints[1]->color(), shop->PointOnColor);
    EXPECT_TRUE(Tile(1, 4)->BgSelect->activeSelf());
    EXPECT_EQ(CarsOnStage(), std::vector<std::string>{ModelAt(12)});
}

TEST_F(ShopScreenTest, APageSlideChangesThePageAtOnceAndTheIndicatorsOnlyWhenItEnds) {
    OpenShop();
    TapPart("PageBar/BtnNextPage");
    EXPECT_EQ(shop->CurrentPage(), 1);
    EXPECT_TRUE(TouchMaskShown());
    EXPECT_EQ(Sounds("page_slide"), 1);
    // CurrentPage already says 1, but the dots, the buy buttons and the arrows still belong to the
    // old page while the slide runs.
    EXPECT_EQ(shop->PagePoints[0]->color(), shop->PointOnColor);
    EXPECT_TRUE(Shown("BtnBuy1"));
    EXPECT_TRUE(Shown("PageBar/BtnNextPage"));
    // The root moves left from 0 to -PageMargin, so any greater value means it has not arrived
    // yet.
    EXPECT_GT(LocalX(shop->PageRoot.Get()), -shop->PageMargin);

    // The mask takes the press: a second arrow tap during the slide changes nothing.
    TapPart("PageBar/BtnNextPage");
    EXPECT_EQ(shop->CurrentPage(), 1);
    EXPECT_EQ(Sounds("page_slide"), 1);

    Seconds(0.2f);
    EXPECT_FALSE(TouchMaskShown());
    EXPECT_FLOAT_EQ(LocalX(shop->PageRoot.Get()), -shop->PageMargin);
    EXPECT_EQ(shop->PagePoints[0]->color(), shop->PointOffColor);
    EXPECT_EQ(shop->PagePoints[1]->color(), shop->PointOnColor);
    EXPECT_FALSE(Shown("BtnBuy1"));
    EXPECT_TRUE(Shown("BtnBuy2"));
    EXPECT_TRUE(Shown("PageBar/BtnLastPage"));
    EXPECT_FALSE(Shown("PageBar/BtnNextPage"));

    TapPart("PageBar/BtnLastPage");
    EXPECT_EQ(shop->CurrentPage(), 0);
    // Sliding back keeps the same order: the page number is 0 already while the second dot is
    // still the lit one.
    EXPECT_EQ(shop->PagePoints[1]->color(), shop->PointOnColor);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(LocalX(shop->PageRoot.Get()), 0);
    EXPECT_EQ(shop->PagePoints[0]->color(), shop->PointOnColor);
    EXPECT_TRUE(Shown("BtnBuy1"));
    EXPECT_EQ(Sounds("page_slide"), 2);
}

TEST_F(ShopScreenTest, ChoosingTheCurrentSkinOrALockedOneDoesNothingAndIsSilent) {
    OpenShop();
    // Tile 1 holds the current skin and tile 2 a locked one, and both must leave the shop exactly
    // as it was.
    for (int k : {1, 2}) {
        TapPart("PageView/PageRoot/Page/Item" + std::to_string(k));
        EXPECT_EQ(Skins().CurrentSkinId.Value(), IdAt(0)) << k;
        // AllSounds leaves out the tap that every button gives, so zero means the shop added no
        // sound of its own.
        EXPECT_EQ(AllSounds(), 0) << k;
        EXPECT_FALSE(shop->IsChangingCar()) << k;
        EXPECT_TRUE(Tile(0, 1)->BgSelect->activeSelf()) << k;
        EXPECT_FALSE(Tile(0, 2)->BgSelect->activeSelf()) << k;
    }
    EXPECT_EQ(CarsOnStage(), std::vector<std::string>{ModelAt(0)});
}

TEST_F(ShopScreenTest, ChoosingAnOwnedSkinMakesItCurrentAndDrivesItsVehicleOntoTheStage) {
    // Two skins besides the starter are owned: tile 4 for the undisturbed slide and tile 5 for the
    // choice that interrupts one.
    StoredText("UnlockedSkin", std::to_string(IdAt(3)) + "|" + std::to_string(IdAt(4)));
    OpenShop();
    eng::Transform* camera = shop->Camera.Get();
    TapPart("PageView/PageRoot/Page/Item4");
    EXPECT_EQ(Skins().CurrentSkinId.Value(), IdAt(3));
    // The choice is in the stored settings straight after the tap, without waiting for the camera.
    EXPECT_EQ(eng::SettingsStore::Current().GetInt("CurrentSkinId", 0), IdAt(3));
    EXPECT_EQ(Sounds("car_select"), 1);
    EXPECT_TRUE(Tile(0, 4)->BgSelect->activeSelf());
    EXPECT_FALSE(Tile(0, 1)->BgSelect->activeSelf());
    EXPECT_TRUE(shop->IsChangingCar());

    // Out towards CamX1 with the old vehicle, then in from CamX3 with the new one.
    Seconds(shop->CamTime * 0.5f);
    EXPECT_TRUE(Between(LocalX(camera), shop->CamX2, shop->CamX1)) << LocalX(camera);
    EXPECT_EQ(CarsOnStage(), std::vector<std::string>{ModelAt(0)});
    // The two waits add up to 1.1 times CamTime, which is just past the swap and a tenth into the
    // way back, so the new vehicle is on stage while the camera is still short of CamX2.
    Seconds(shop->CamTime * 0.6f);
    EXPECT_TRUE(Between(LocalX(camera), shop->CamX3, shop->CamX2)) << LocalX(camera);
    EXPECT_EQ(CarsOnStage(), std::vector<std::string>{ModelAt(3)});
    Seconds(shop->CamTime);
    EXPECT_FLOAT_EQ(LocalX(camera), shop->CamX2);
    EXPECT_FALSE(shop->IsChangingCar());

    // A choice during a slide replaces it: the last one chosen ends on the stage.
    TapPart("PageView/PageRoot/Page/Item1");
    // A few frames let the slide for tile 1 begin without finishing, so the next tap arrives in
    // the middle of it.
    Frames(3);
    TapPart("PageView/PageRoot/Page/Item5");
    Seconds(shop->CamTime * 2 + 0.05f);
    EXPECT_EQ(Skins().CurrentSkinId.Value(), IdAt(4));
    EXPECT_EQ(CarsOnStage(), std::vector<std::string>{ModelAt(4)});
    EXPECT_FLOAT_EQ(LocalX(camera), shop->CamX2);
    // Tiles 4, 1 and 5 each gave a sound: a choice that is replaced has still been made and heard.
    EXPECT_EQ(Sounds("car_select"), 3);
}

TEST_F(ShopScreenTest, TheCloseButtonHidesTheShopAndTheNextShowingRefreshesItFromTheCatalogue) {
    OpenShop();
    TapPart("Header/BtnClose");
    EXPECT_FALSE(shop->gameObject()->activeSelf());

    // A skin won elsewhere while the shop was hidden.
    Skins().UnlockSkin(IdAt(5));
    // Unlocking a skin does not select it, so the current id is set separately.
    Skins().CurrentSkinId.SetValue(IdAt(5));
    // Making the object active again is all it takes; no method of the shop is called to refresh
    // the tiles.
    shop->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(shop->PageRoot->childCount(), 2) << "the second page is made only once";
    EXPECT_EQ(Tile(0, 6)->Icon->sprite(), Skins().SkinList[5].GetIconprite());
    EXPECT_TRUE(Tile(0, 6)->BgSelect->activeSelf());
    EXPECT_FALSE(Tile(0, 1)->BgSelect->activeSelf());
    EXPECT_EQ(CarsOnStage(), std::vector<std::string>{ModelAt(5)});
    EXPECT_EQ(shop->CurrentPage(), 0);
}

TEST_F(ShopScreenTest, ASkinTableShorterThanTwoPagesHidesTheTilesWithoutARecordAndStillSells) {
    // The services are started apart from the shop so that the table can be cut after it is loaded
    // and before the tiles are laid out.
    StartServices();
    Skins().SkinList.resize(12);
    // The capture has to exist before ShowShop, because the message is logged while the shop is
    // being set up.
    eng::LogCapture captured;
    ShowShop();
    EXPECT_TRUE(captured.Contains("the skin table has 12 records"));
    EXPECT_EQ(shop->PageItems(0).size(), 9u);
    // Twelve records fill the first page and leave three for the second. PageItems lists only
    // tiles with a record; the other six still exist as hidden children.
    ASSERT_EQ(shop->PageItems(1).size(), 3u);
    for (int k = 1; k <= 9; ++k) {
        const std::string name = "Item" + std::to_string(k);
        EXPECT_TRUE(shop->Pages[0]->Find(name)->gameObject()->activeSelf()) << name;
        EXPECT_EQ(shop->Pages[1]->Find(name)->gameObject()->activeSelf(), k <= 3) << name;
    }
    Profile().Coins.SetValue(1000);
    shop->OnClickNextPage();
    // The buy button changes only when the slide has ended, so the wait comes before the check.
    Seconds(0.3f);
    EXPECT_TRUE(Shown("BtnBuy2"));
    shop->OnClick1000Buy();
    ASSERT_TRUE(StepUntilIdle());
    // Nothing on this page was owned before the purchase, so one unlocked tile means exactly one
    // skin was won.
    int won = 0;
    for (auto& tile : shop->PageItems(1)) won += tile->IsUnlocked() ? 1 : 0;
    EXPECT_EQ(won, 1);
}

} // namespace
