/*
 * Checks that the chosen skin and the earned stars look the same wherever the player meets them.
 * SetUp builds the screens, a play screen and the game by hand; the tests then change the skin or
 * win a level and read sprites, positions and stars from the live UI objects. Expected sprites
 * come from the skin data in Skins(), so a new picture for a skin needs no change here.
 */
#include <string>

#include "engine/ui/Image.h"
#include "game/skins/SkinManager.h"
#include "game/ui/GameScreen.h"
#include "game/ui/LevelItem.h"
#include "tests/game/ui/ScreensWorld.h"

namespace screens_test {
namespace {

// What the player is given to see of their progress: the current vehicle on the play screen's
// skin button and on the success screen, and the same three stars in the level list as on the
// success screen.
class PlayerVehicleTest : public ScreensWorld {
protected:
    // The play screen is assigned to ui before GamePlay is added, so the game already has it in
    // its first frames. As the first sibling it is drawn beneath the other screens on the canvas.
    void SetUp() override {
        MakeScreens();
        auto* hud = eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/screens/GameScreen"), ui->transform());
        hud->transform()->SetAsFirstSibling();
        ui->GameScreen = hud->GetComponent<::GameScreen>();
        game = Make("GamePlay")->AddComponent<GamePlay>();
        game->LevelDatas = table;
        game->WrongTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/WrongTip");
        game->RightTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/RightTip");
        Frames(3);
    }
    SkinManager& Skins() { return *GGame::Game::SkinManager(); }
    // A star counts only if its name begins with "Star", it has an Image and all its parents are
    // active, so a hidden group gives 0 whatever its children say.
    static int ShownStars(eng::Transform* stars) {
        int n = 0;
        for (eng::Transform* star : stars->children())
            n += star->gameObject()->name().rfind("Star", 0) == 0 && star->gameObject()->activeInHierarchy() &&
                 star->gameObject()->GetComponent<eng::Image>();
        return n;
    }
};

TEST_F(PlayerVehicleTest, TheSkinButtonShowsTheCurrentVehicleAndFollowsAChange) {
    eng::Image* icon = ui->GameScreen->SkinIcon.Get();
    ASSERT_TRUE(icon);
    ASSERT_NE(Skins().GetSkinInfo(7), nullptr);
    EXPECT_EQ(icon->sprite(), Skins().GetCurrSkinInfo()->GetIconprite());
    Skins().UnlockSkin(7);
    Skins().CurrentSkinId.SetValue(7);
    // No frame runs between SetValue and this check: the icon has to follow within the call
    // itself.
    EXPECT_EQ(icon->sprite(), Skins().GetSkinInfo(7)->GetIconprite()) << "chosen in the shop while the play screen is up";
    EXPECT_NE(icon->sprite(), Skins().GetSkinInfo(1)->GetIconprite());
}

TEST_F(PlayerVehicleTest, TheCurrentVehicleDrivesAcrossTheSuccessScreen) {
    Skins().UnlockSkin(4);
    Skins().CurrentSkinId.SetValue(4);
    SuccScreen* succ = Win();
    ASSERT_TRUE(succ);
    eng::Image* vehicle = succ->Vehicle.Get();
    ASSERT_TRUE(vehicle);
    EXPECT_EQ(vehicle->sprite(), eng::Resources::Load<eng::Sprite>(Skins().GetSkinInfo(4)->Path));
    auto screenX = [&] { return static_cast<eng::RectTransform*>(vehicle->transform())->screenRect().center().x; };
    float start = screenX();
    EXPECT_LT(start, 0) << "it comes in from beyond the left edge";
    Seconds(succ->DriveSeconds * 0.5f);
    float half = screenX();
    EXPECT_GT(half, start + 100);
    // 0.5 + 0.45 puts this sample at about 95% of the drive, before its end, so the vehicle must
    // still be moving right.
    Seconds(succ->DriveSeconds * 0.45f);
    EXPECT_GT(screenX(), half);
}

TEST_F(PlayerVehicleTest, ALevelPassedShowsAsManyStarsInTheListAsTheSuccessScreenGave) {
    SuccScreen* succ = Win();
    ASSERT_TRUE(succ);
    Seconds(1);
    eng::Transform* given = succ->transform()->Find("Content/Card/Stars");
    ASSERT_TRUE(given);
    int stars = ShownStars(given);
    EXPECT_EQ(stars, 3);

    game->EnterHallState();
    Frames(1);
    eng::Transform* cell = home->LevelListContent->Find("Level1");
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->gameObject()->GetComponent<LevelItem>()->UnlockStatus->activeSelf()) << "level 1 is passed";
    eng::Transform* listed = cell->Find("UnlockStatus/Stars");
    ASSERT_TRUE(listed);
    EXPECT_EQ(ShownStars(listed), stars);
}

} // namespace
} // namespace screens_test
