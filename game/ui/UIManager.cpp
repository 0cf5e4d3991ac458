/*
 * Switches the fixed screens with the game's states and makes popups from prefabs. ShowHallUI,
 * ShowGameUI and ShowResultUI first empty the Popup layer, then turn the home screen, the in-game
 * screen and the touch pad on or off; popups go in after that, since a later state change would
 * remove them. The success, fail, pause and quit popups check their static Instance, so that a
 * repeated call makes no second copy. The back key is handled here too, by a walk through the
 * object tree under the manager.
 */
#include "game/ui/UIManager.h"

#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/assist/HintScreen.h"
#include "game/audio/SettingScreen.h"
#include "game/assist/GuideScreen.h"
#include "game/skins/ShopScreen.h"
#include "game/skins/SkinReward.h"
#include "game/support/TransformExtension.h"
#include "game/ui/FailScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PausedScreen.h"
#include "game/ui/QuitScreen.h"
#include "game/ui/SuccScreen.h"
#include "game/ui/TouchPad.h"
#include "game/ui/UIScreen.h"

namespace {

// Takes null, so a screen left unbound in the scene is passed over.
void SetShown(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Children are walked from the last (drawn on top) to the first, each one's own children first.
bool BackThrough(eng::Transform* t) {
    // The walk uses its own copy of the list, so its iterators stay valid if an OnBack call adds
    // or removes children.
    std::vector<eng::Transform*> children = t->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        eng::GameObject* go = (*it)->gameObject();
        // An inactive object is skipped together with all that lies under it.
        if (!go->activeInHierarchy()) continue;
        // A child is drawn over its parent, so it gets the key first.
        if (BackThrough(*it)) return true;
        // A disabled screen is not asked. The first true ends the whole walk, so one press reaches
        // no second screen after an answer.
        for (UIScreen* screen : go->GetComponents<UIScreen>())
            if (screen->enabled() && screen->OnBack()) return true;
    }
    return false;
}

} // namespace

void UIManager::Describe(eng::TypeBuilder<UIManager>& t) {
    // The methods listed are those without arguments or a result; the ones that return the popup
    // they made are called from code.
    t.Base<eng::Behaviour>()
        .Field("Top", &UIManager::Top)
        .Field("Popup", &UIManager::Popup)
        .Field("MainScreen", &UIManager::MainScreen)
        .Field("GameScreen", &UIManager::GameScreen)
        .Field("GuideScreen", &UIManager::GuideScreen)
        .Field("TouchPad", &UIManager::TouchPad)
        .Field("SuccScreenPrefab", &UIManager::SuccScreenPrefab)
        .Field("FailureScreenPrefab", &UIManager::FailureScreenPrefab)
        .Field("PausedScreenPrefab", &UIManager::PausedScreenPrefab)
        .Field("SettingScreenPrefab", &UIManager::SettingScreenPrefab)
        .Field("HintScreenPrefab", &UIManager::HintScreenPrefab)
        .Field("FirstStartScreenPrefab", &UIManager::FirstStartScreenPrefab)
        .Field("SkinRewardPrefab", &UIManager::SkinRewardPrefab)
        .Field("QuitScreenPrefab", &UIManager::QuitScreenPrefab)
        .Field("ShopScreen", &UIManager::ShopScreen)
        .Method("ShowShop", &UIManager::ShowShop)
        .Method("HideShop", &UIManager::HideShop)
        .Method("ShowHallUI", &UIManager::ShowHallUI)
        .Method("ShowGameUI", &UIManager::ShowGameUI)
        .Method("ShowResultUI", &UIManager::ShowResultUI)
        .Method("ShowSuccScreen", &UIManager::ShowSuccScreen)
        .Method("ShowFailUI", &UIManager::ShowFailUI)
        .Method("ShowPausedScreen", &UIManager::ShowPausedScreen)
        .Method("ShowQuitScreen", &UIManager::ShowQuitScreen);
}

// Only the Popup layer is emptied. What was made in Top, such as the quit question, outlives a
// state change.
void UIManager::ClearPopups() {
    if (eng::RectTransform* layer = Popup.Get()) TransformExtension::DestroyChildren(layer);
}

void UIManager::ShowHallUI() {
    ClearPopups();
    SetShown(GameScreen.Get(), false);
    SetShown(MainScreen.Get(), true);
    SetShown(TouchPad.Get(), true);
}

void UIManager::ShowGameUI() {
    ClearPopups();
    SetShown(GameScreen.Get(), true);
    SetShown(MainScreen.Get(), false);
    SetShown(TouchPad.Get(), true);
    if (::MainScreen* home = MainScreen.Get()) home->NeedClickToStart = false;
}

// The in-game screen is left as it is: behind the success popup it can stay, while ShowFailUI
// hides it itself.
void UIManager::ShowResultUI() {
    ClearPopups();
    SetShown(MainScreen.Get(), false);
    SetShown(TouchPad.Get(), false);
}

eng::GameObject* UIManager::CreatePopup(const std::shared_ptr<eng::Prefab>& prefab, eng::Transform* parent, const char* what) {
    if (!prefab) {
        eng::Log::Error("UIManager: no template for the ", what);
        return nullptr;
    }
    return eng::Instantiate(*prefab, parent);
}

void UIManager::ShowSuccScreen() {
    // Compares against the live copy only; once that is destroyed and Instance is cleared, the
    // next win makes a new one.
    if (SuccScreen::Instance) return;
    CreatePopup(SuccScreenPrefab, Popup.Get(), "success screen");
}

void UIManager::ShowFailUI() {
    // Comes before the Instance check, so the in-game screen is hidden even when the popup is
    // already up.
    SetShown(GameScreen.Get(), false);
    if (FailScreen::Instance) return;
    CreatePopup(FailureScreenPrefab, Popup.Get(), "fail screen");
}

void UIManager::ShowPausedScreen() {
    if (PausedScreen::Instance) return;
    CreatePopup(PausedScreenPrefab, Popup.Get(), "pause screen");
}

::HintScreen* UIManager::ShowHintScreen() {
    // There is no Instance check here, so each call makes another popup. Callers must expect null
    // when the template is missing.
    eng::GameObject* made = CreatePopup(HintScreenPrefab, Popup.Get(), "hint screen");
    return made ? made->GetComponent<::HintScreen>() : nullptr;
}

::SkinReward* UIManager::ShowSkinReward() {
    eng::GameObject* made = CreatePopup(SkinRewardPrefab, Popup.Get(), "skin reward popup");
    return made ? made->GetComponent<::SkinReward>() : nullptr;
}

void UIManager::ShowQuitScreen() {
    if (QuitScreen::Instance) return;
    CreatePopup(QuitScreenPrefab, Top.Get(), "quit question");
}

// The walk starts with the children, so a screen on the manager's own object would not be asked.
bool UIManager::OnBack() { return BackThrough(transform()); }

// The shop belongs to the scene and is only shown and hidden. The state changes above do not touch
// it, so it stays open until HideShop.
void UIManager::ShowShop() { SetShown(ShopScreen.Get(), true); }

void UIManager::HideShop() { SetShown(ShopScreen.Get(), false); }

::SettingScreen* UIManager::ShowSettingScreen(eng::Transform* parent) {
    // With no parent given, it goes into Top and so survives ClearPopups.
    eng::GameObject* made = CreatePopup(SettingScreenPrefab, parent ? parent : Top.Get(), "settings screen");
    return made ? made->GetComponent<::SettingScreen>() : nullptr;
}

void UIManager::SetScore(int score) {
    if (::GameScreen* hud = GameScreen.Get()) hud->SetScore(score);
}

void UIManager::SetProgresss(float p) {
    if (::GameScreen* hud = GameScreen.Get()) hud->SetProgresss(p, false);
}

void UIManager::ResetGameScreen(int levelNum, float progress, int score) {
    // Without an in-game screen the values are dropped, not kept for later.
    if (::GameScreen* hud = GameScreen.Get()) {
        hud->SetLevel(levelNum);
        hud->SetProgresss(progress, false);
        hud->SetScore(score);
    }
}
