/*
 * Tests the coin counter built from its real prefab: its label follows the profile's coins, its
 * width follows the text, and its two animations run only between a play and a stop call. Coins
 * are changed through the profile's observable value, never through the counter, so the tests rely
 * on the counter's own subscription. The profile must be initialised before a counter is made,
 * because the counter shows the amount it finds at its start.
 */
#include "game/skins/CoinUI.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/skins/ShopWorld.h"

namespace {

class CoinUITest : public shop_test::ShopWorld {
protected:
    // Counters made in one test share a canvas, which is created and laid out on the first call.
    // The frame stepped at the end lets the counter start and show its first amount.
    CoinUI* MakeCounter() {
        if (!m_canvas) {
            m_canvas = Make("UICanvas");
            m_canvas->AddComponent<eng::RectTransform>();
            m_canvas->AddComponent<eng::Canvas>()->UpdateLayout();
        }
        auto* counter = eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/ui/CoinUI"), m_canvas->transform())
                            ->GetComponent<CoinUI>();
        Frames(1);
        return counter;
    }
    static eng::Vector2 LabelSize(CoinUI* counter) { return counter->CoinNum->rectTransform()->sizeDelta(); }

private:
    eng::GameObject* m_canvas = nullptr;
};

TEST_F(CoinUITest, ShowsTheCoinsFromTheStartAndEveryChangeWithAWidthThatGrowsByTwentyPerCharacter) {
    // The amount is stored before Init, which loads it into the profile.
    Stored("Coins", 5);
    Profile().Init();
    CoinUI* counter = MakeCounter();
    const float height = LabelSize(counter).y;
    EXPECT_EQ(counter->CoinNum->text(), "5");
    EXPECT_FLOAT_EQ(LabelSize(counter).x, 160);

    struct Row {
        int coins;
        const char* text;
        float width;
    };
    // The width is 140 plus 20 per character: "5" gives 160, "1000" gives 220 and "1000000000"
    // gives 340. The amounts go down as well as up, so a width that only grew would fail.
    for (const Row& row : {Row{1000, "1000", 220}, Row{0, "0", 160}, Row{42, "42", 180}, Row{123456, "123456", 260},
                           Row{1000000000, "1000000000", 340}, Row{7, "7", 160}}) {
        // No frame is stepped after the change, so the label has to update within SetValue itself.
        Profile().Coins.SetValue(row.coins);
        EXPECT_EQ(counter->CoinNum->text(), row.text);
        EXPECT_FLOAT_EQ(LabelSize(counter).x, row.width) << row.coins;
        EXPECT_FLOAT_EQ(LabelSize(counter).y, height) << row.coins;
    }
}

TEST_F(CoinUITest, ADestroyedCounterNoLongerFollowsTheCoins) {
    Profile().Init();
    CoinUI* gone = MakeCounter();
    CoinUI* kept = MakeCounter();
    // The frame after Destroy lets the removal complete. The change that follows must then reach
    // only the counter that is left.
    eng::Destroy(gone->gameObject());
    Frames(1);
    Profile().Coins.SetValue(321);
    EXPECT_EQ(kept->CoinNum->text(), "321");
    // A counter made after the change starts from it.
    EXPECT_EQ(MakeCounter()->CoinNum->text(), "321");
}

TEST_F(CoinUITest, TheCoinAnimationIsStoppedOnItsFirstFrameUntilTheInterfacePlaysIt) {
    Profile().Init();
    CoinUI* counter = MakeCounter();
    eng::Animation* icon = counter->Icon.Get();
    EXPECT_FALSE(icon->enabled());
    EXPECT_FALSE(icon->isPlaying());

    counter->PlayIconAnim();
    EXPECT_TRUE(icon->enabled());
    EXPECT_TRUE(icon->isPlaying());
    Frames(8);
    EXPECT_GT(icon->normalizedTime(), 0);
    EXPECT_LT(icon->transform()->localScale().x, 0.99f) << "the coin is turning";

    // Stopping also rewinds and shows the first frame again. Without that the coin would stay
    // narrowed, at whatever point of its turn it was stopped.
    counter->StopIconAnim();
    EXPECT_FALSE(icon->enabled());
    EXPECT_FALSE(icon->isPlaying());
    EXPECT_FLOAT_EQ(icon->normalizedTime(), 0);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1) << "the first frame is shown";

    eng::Animation* num = counter->Num.Get();
    counter->PlayNumAnim();
    Frames(4);
    EXPECT_GT(num->transform()->localScale().x, 1.01f);
    counter->StopNumAnim();
    EXPECT_FALSE(num->enabled());
    EXPECT_FLOAT_EQ(num->transform()->localScale().x, 1);
}

} // namespace
