/*
 * Drives one shop tile through its states against the real skin list: icon or lock, selection
 * frame, random-pick highlight, unlock burst and click. The profile and skins are initialised
 * first, then each test builds its own tile by hand and calls its methods directly. The tile keeps
 * a pointer to the skin record it was set up with, so unlocking through the skin list becomes
 * visible after a refresh.
 */
#include "game/skins/CarSkinItemUI.h"

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "tests/game/skins/ShopWorld.h"

namespace {

class CarSkinItemUITest : public shop_test::ShopWorld {
protected:
    CarSkinItemUITest() {
        Profile().Init();
        Skins().Init();
    }

    // A tile as the shop's design lays one out, with a highlight and a frame left on.
    CarSkinItemUI* MakeTile() {
        eng::GameObject* root = Make("Item1");
        // The root stays inactive while its parts are added, so the tile's start-up code first
        // runs with its fields filled. The frame stepped after activation lets that code finish
        // before a test looks at the tile.
        root->SetActive(false);
        auto* tile = root->AddComponent<CarSkinItemUI>();
        tile->Icon = Make("Icon", root->transform())->AddComponent<eng::Image>();
        tile->UnlockSprite = eng::Resources::Load<eng::Sprite>("sprites/ui/shop/locked.svg");
        tile->BgSelect = Make("BgSelect", root->transform());
        tile->BgRandoming = Make("BgRandoming", root->transform());
        eng::GameObject* anim = Make("Anim", root->transform());
        tile->Anim = anim->AddComponent<eng::Animator>();
        tile->Anim->controller = eng::Resources::Load<eng::AnimatorController>("anims/ui/shop/TileUnlock");
        root->SetActive(true);
        Frames(1);
        return tile;
    }
};

TEST_F(CarSkinItemUITest, SetupShowsTheIconOrTheLockAndFramesOnlyTheCurrentSkin) {
    ASSERT_GE(Skins().SkinList.size(), 2u);
    CarSkinInfo& starter = Skins().SkinList[0];
    CarSkinInfo& other = Skins().SkinList[1];
    ASSERT_FALSE(other.IsUnlock) << "a fresh install owns only the starter";
    struct Row {
        CarSkinInfo* record;
        int currentId;
        bool iconShown;
        bool framed;
    };
    // The picture depends only on whether the skin is unlocked and the frame only on the current
    // id, so all four combinations are tried. The last row is a locked skin that is current: it
    // shows the lock and still has its frame.
    for (const Row& row : {Row{&starter, starter.SkinId, true, true}, Row{&starter, other.SkinId, true, false},
                           Row{&other, starter.SkinId, false, false}, Row{&other, other.SkinId, false, true}}) {
        CarSkinItemUI* tile = MakeTile();
        // The current id is set before Setup, which decides the frame from it.
        Skins().CurrentSkinId.SetValue(row.currentId);
        tile->Setup(row.record);
        EXPECT_EQ(tile->Data, row.record);
        if (row.iconShown) {
            // Without this check a missing icon would pass unnoticed, since two null sprites
            // compare equal.
            ASSERT_TRUE(row.record->GetIconprite()) << row.record->Icon;
            EXPECT_EQ(tile->Icon->sprite(), row.record->GetIconprite());
        } else {
            EXPECT_EQ(tile->Icon->sprite(), tile->UnlockSprite);
        }
        EXPECT_EQ(tile->BgSelect->activeSelf(), row.framed);
        EXPECT_FALSE(tile->BgRandoming->activeSelf());
    }
}

TEST_F(CarSkinItemUITest, RefreshIconShowsTheSkinOnceItIsUnlocked) {
    CarSkinInfo& other = Skins().SkinList[1];
    CarSkinItemUI* tile = MakeTile();
    tile->Setup(&other);
    EXPECT_EQ(tile->Icon->sprite(), tile->UnlockSprite);
    // The unlock goes to the skin list by id, not to the tile. RefreshIcon then picks the picture
    // again from the record given to Setup, without a second Setup.
    Skins().UnlockSkin(other.SkinId);
    tile->RefreshIcon();
    EXPECT_EQ(tile->Icon->sprite(), other.GetIconprite());
}

TEST_F(CarSkinItemUITest, TheUnlockBurstIsHiddenUntilPlayedAndPlaysFromItsStartEachTime) {
    CarSkinItemUI* tile = MakeTile();
    EXPECT_FALSE(tile->Anim->gameObject()->activeSelf());
    tile->SetSelect(true);
    EXPECT_TRUE(tile->BgSelect->activeSelf());
    tile->SetRandoming(true);
    EXPECT_TRUE(tile->BgRandoming->activeSelf());

    tile->PlayunlockAnim();
    EXPECT_TRUE(tile->Anim->gameObject()->activeSelf());
    // Twenty frames carry the burst past 0.3 of its length. If the second play merely carried on,
    // the time would still be above that, so a value under 0.1 one frame later proves a restart.
    Frames(20);
    eng::AnimatorStateInfo state = tile->Anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Play"));
    EXPECT_GT(state.normalizedTime, 0.3f);

    tile->PlayunlockAnim();
    Frames(1);
    EXPECT_LT(tile->Anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST_F(CarSkinItemUITest, OnClickHandsTheTileToItsListener) {
    CarSkinItemUI* tile = MakeTile();
    // With no listener set yet, a click must simply do nothing. The count of 1 below belongs to
    // the second click alone.
    tile->OnClick();
    CarSkinItemUI* heard = nullptr;
    int calls = 0;
    tile->onClick = [&](CarSkinItemUI* t) {
        heard = t;
        ++calls;
    };
    tile->OnClick();
    EXPECT_EQ(heard, tile);
    EXPECT_EQ(calls, 1);
}

} // namespace
