/*
 * Tests buying a random skin in the shop, from the price shown to the skin won. Each page has its
 * own stored buy count, which picks the price from that page's table, and the coins decide whether
 * the button accepts a press. A press charges the coins, raises the count and grants the skin at
 * once, and the roulette that follows only presents the result. Tests store their values before
 * opening the shop, because it reads them then, and table rows start from a reset so that no
 * count, skin or event carries over.
 */
#include "game/skins/ShopScreen.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skins/CoinUI.h"
#include "game/support/TransformExtension.h"
#include "tests/game/skins/ShopWorld.h"
#include "tests/support/TransactionRecorder.h"

namespace {

class ShopBuyTest : public shop_test::ShopWorld {
protected:
    // Pages are counted from 0 in the code but from 1 in the object names, so page 0 reads the
    // label under BtnBuy1.
    std::string PriceLabel(int page) const {
        return Part("BtnBuy" + std::to_string(page + 1) + "/PriceTag/Price")->GetComponent<eng::Text>()->text();
    }
    eng::Button* BuyButton(int page) const { return shop->BtnBuys[static_cast<size_t>(page)].Get(); }
    // Opens the shop and brings page `page` into view.
    void OpenOn(int page) {
        OpenShop();
        if (page == 1) {
            // The shop opens on page 0, and the wait gives the page change time to finish before
            // anything is read or pressed.
            shop->OnClickNextPage();
            Seconds(0.3f);
        }
    }
};

TEST_F(ShopBuyTest, ThePriceFollowsThePagesBuyCountAndStaysAtTheLastEntryFromTheNinthBuyOn) {
    struct Row {
        int page;
        int bought;
        int price;
    };
    // Page 0 starts at 100 and rises by 50 a buy, page 1 at 300 by 100, up to count 8. Count 9
    // repeats the last price, 30 is brought down to 9 and -4 up to 0, which gives 500 and 100 on
    // page 0.
    for (const Row& row : {Row{0, 0, 100}, Row{0, 1, 150}, Row{0, 8, 500}, Row{0, 9, 500}, Row{0, 30, 500},
                           Row{0, -4, 100}, Row{1, 0, 300}, Row{1, 4, 700}, Row{1, 8, 1100}, Row{1, 9, 1100}}) {
        Reset();
        Stored(row.page == 0 ? "Page1BuyCount" : "Page2BuyCount", row.bought);
        // The other page gets a different count, so reading the wrong key shows up as a wrong
        // price: with 3 buys page 0 would cost 250, which no row expects.
        Stored(row.page == 0 ? "Page2BuyCount" : "Page1BuyCount", 3);
        OpenOn(row.page);
        EXPECT_EQ(PriceLabel(row.page), std::to_string(row.price)) << row.page << "/" << row.bought;
        // CurrentBuyCost takes no page and answers for the one in view, so the page has to be
        // opened first.
        EXPECT_EQ(shop->CurrentBuyCost(), row.price) << row.page << "/" << row.bought;
        // A stored count outside the price table is brought into it.
        EXPECT_EQ((row.page == 0 ? shop->Page1BuyCount : shop->Page2BuyCount).Value(), std::clamp(row.bought, 0, 9));
    }
}

TEST_F(ShopBuyTest, WithTooFewCoinsTheButtonIsShownButTakesNoPressAndItsPartsTakeItsAlpha) {
    struct Row {
        int coins;
        bool accepts;
    };
    // The first buy costs 100, so 99 and 100 are the two sides of the limit: having exactly the
    // price is enough.
    for (const Row& row : {Row{99, false}, Row{100, true}, Row{5000, true}}) {
        Reset();
        Stored("Coins", row.coins);
        OpenShop();
        eng::Button* button = BuyButton(0);
        EXPECT_TRUE(Shown("BtnBuy1")) << row.coins;
        EXPECT_EQ(button->interactable(), row.accepts) << row.coins;

        // The design's own transparency of the button picture reaches every part below it.
        eng::Image* picture = button->GetComponent<eng::Image>();
        picture->SetColor({picture->color().r, picture->color().g, picture->color().b, 0.55f});
        // The alpha was changed after the shop had opened, so the shop is hidden and shown again
        // to make it hand the new value down to the button's parts.
        shop->gameObject()->SetActive(false);
        shop->gameObject()->SetActive(true);
        for (eng::Transform* node : TransformExtension::GetAllChildren(button->transform())) {
            eng::Graphic* part = node->gameObject()->GetComponent<eng::Image>();
            if (!part) part = node->gameObject()->GetComponent<eng::Text>();
            if (part) {
                EXPECT_FLOAT_EQ(part->color().a, 0.55f) << node->Path();
            }
        }
    }

    // A press on a button that does not accept it buys nothing.
    Reset();
    Stored("Coins", 99);
    OpenShop();
    TapPart("BtnBuy1");
    EXPECT_EQ(Profile().Coins.Value(), 99);
    EXPECT_EQ(shop->Page1BuyCount.Value(), 0);
    EXPECT_FALSE(TouchMaskShown());
}

TEST_F(ShopBuyTest, BuyingChargesTheShownPriceCountsTheBuyAndReportsWhatWasPaid) {
    struct Row {
        int page;
        int bought;
        int price;
        int nextPrice;
    };
    for (const Row& row : {Row{0, 2, 200, 250}, Row{1, 0, 300, 400}}) {
        Reset();
        Stored("Coins", 1000);
        Stored(row.page == 0 ? "Page1BuyCount" : "Page2BuyCount", row.bought);
        OpenOn(row.page);
        auto* counter = shop->GetComponentInChildren<CoinUI>();
        ASSERT_TRUE(counter);

        TapPart(row.page == 0 ? "BtnBuy1" : "BtnBuy2");
        EXPECT_TRUE(TouchMaskShown());
        // The charge is checked before any time passes: with 200 to pay, the profile, the settings
        // store and the counter in the shop must all say 800 while the touch mask is still up.
        EXPECT_EQ(Profile().Coins.Value(), 1000 - row.price);
        EXPECT_EQ(eng::SettingsStore::Current().GetInt("Coins", 0), 1000 - row.price);
        EXPECT_EQ(counter->CoinNum->text(), std::to_string(1000 - row.price));
        const char* key = row.page == 0 ? "Page1BuyCount" : "Page2BuyCount";
        EXPECT_EQ(eng::SettingsStore::Current().GetInt(key, -1), row.bought + 1);

        ASSERT_TRUE(StepUntilIdle());
        int won = 0;
        // The starter is unlocked from the beginning, so it is left out of the count of skins won.
        // The other page must have nothing unlocked except the starter, if it is there.
        for (auto& tile : shop->PageItems(row.page))
            if (tile->IsUnlocked() && tile->SkinId() != IdAt(0)) {
                ++won;
                EXPECT_EQ(Skins().CurrentSkinId.Value(), tile->SkinId());
                EXPECT_EQ(Resources("skin_" + std::to_string(tile->SkinId())), 1);
            }
        EXPECT_EQ(won, 1) << "one skin of the page in view is won";
        for (auto& tile : shop->PageItems(1 - row.page)) {
            EXPECT_EQ(tile->IsUnlocked(), tile->SkinId() == IdAt(0));
        }
        // The loop alone would pass with no resource event at all, so the flag makes a missing
        // report fail.
        bool reported = false;
        for (auto& e : Analytics().Events())
            if (e["kind"] == "resource") {
                EXPECT_EQ(e["flow"], "sink");
                EXPECT_EQ(e["amount"], row.price);
                reported = true;
            }
        EXPECT_TRUE(reported);
        EXPECT_EQ(PriceLabel(row.page), std::to_string(row.nextPrice));
        EXPECT_EQ(shop->CurrentBuyCost(), row.nextPrice);
    }
}


// Paid and granted are one transaction: a kill at any moment of the roulette leaves the
// player either with the coins or with the vehicle. Hiding the shop before the roulette ends
// keeps the vehicle too.
TEST_F(ShopBuyTest, APurchaseIsOneTransactionAndTheVehicleIsThePlayersBeforeTheRouletteEnds) {
    auto recorder = std::make_unique<eng::test::TransactionRecorder>();
    // The settings store takes ownership of the recorder, so this plain pointer is valid only
    // while the recorder stays the current store. The game is reset after the swap and before the
    // coins are stored, so that it starts afresh on the recorder.
    eng::test::TransactionRecorder* store = recorder.get();
    eng::SettingsStore::SetCurrent(std::move(recorder));
    GGame::Game::ResetForTests();
    Stored("Coins", 1000);
    OpenShop();
    TapPart("BtnBuy1");
    EXPECT_TRUE(store->WroteTogether({"Coins", "Page1BuyCount", "UnlockedSkin", "CurrentSkinId"}));
    const std::string granted = store->GetString("UnlockedSkin", "");
    // An empty string would make stoi throw, so the test stops here if nothing was granted.
    ASSERT_FALSE(granted.empty());
    EXPECT_EQ(store->GetInt("CurrentSkinId", 0), std::stoi(granted));

    Seconds(0.5f);
    // The shop is hidden half a second into the roulette and stays so for longer than the roulette
    // needs. Shown again, it must have dropped the touch mask and display the skin already
    // granted.
    shop->gameObject()->SetActive(false);
    Seconds(10);
    shop->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(TouchMaskShown());
    int unlocked = 0;
    for (auto& tile : shop->PageItems(0))
        if (tile->SkinId() != IdAt(0) && tile->IsUnlocked()) {
            ++unlocked;
            // Comparing with the whole stored string also proves that it holds this one id and
            // nothing else.
            EXPECT_EQ(std::to_string(tile->SkinId()), granted);
            EXPECT_NE(tile->Icon->sprite(), tile->UnlockSprite) << "the tile shows the vehicle it won";
        }
    EXPECT_EQ(unlocked, 1);
    // The first price of 100 was taken once; hiding and showing the shop neither refunds it nor
    // charges again.
    EXPECT_EQ(Profile().Coins.Value(), 900);
}

} // namespace
