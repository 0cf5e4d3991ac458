/*
 * Decides whether a win earns a skin offer and, if so, opens the popup with a random locked skin
 * and records its id.
 */
#include "game/skins/SkinRewardOffer.h"

#include "engine/core/Log.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/User.h"
#include "game/skins/SkinManager.h"
#include "game/skins/SkinReward.h"
#include "game/ui/UIManager.h"

bool SkinRewardOffer::IsDue() {
    GamePlay* game = GamePlay::Instance.Get();
    if (!game || !game->LastWinWasFirstPass()) return false;
    int passed = GGame::Game::User()->LevelPassedMax.Value();
    // Due at 5, 10, 15 and so on; the first test excludes 0, which also divides evenly.
    return passed > 0 && passed % kEveryFirstPasses == 0 && GGame::Game::SkinManager()->HasVideoRewardSkin();
}

bool SkinRewardOffer::TryOffer() {
    if (!IsDue()) return false;
    UIManager* ui = UIManager::Instance.Get();
    CarSkinInfo* skin = GGame::Game::SkinManager()->GetRandVideoRewardSkin();
    // Nothing is recorded until the popup exists, so a failure leaves the win unspent.
    SkinReward* popup = ui && skin ? ui->ShowSkinReward() : nullptr;
    if (!popup) return false;
    popup->Setup(skin->SkinId);
    GGame::Game::User()->SkinRewardToPlayed.SetValue(skin->SkinId);
    // One offer per pass: pressing on from this win again goes straight on.
    GamePlay::Instance.Get()->ForgetLastWin();
    return true;
}
