#pragma once
#include <memory>

#include "engine/assets/AssetField.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/support/PersistentSingleton.h"

class MainScreen;
class GameScreen;
class GuideScreen;
class TouchPad;
class HintScreen;
class SettingScreen;
class SkinReward;
class ShopScreen;

// The screen layout of "Main": the home, in-game and tutorial screens switched with the
// game's states, the touch pad, and two layers popups are made in. Popup is emptied at
// every state change; Top keeps the settings and first-start screens.
class UIManager : public PersistentSingleton<UIManager> {
public:
    // It lives with "Main": a second copy still destroys itself, but nothing survives a scene change.
    eng::GameObject* KeptObject() override { return nullptr; }

    eng::Ref<eng::RectTransform> Top;
    eng::Ref<eng::RectTransform> Popup;
    eng::Ref<::MainScreen> MainScreen;
    eng::Ref<::GameScreen> GameScreen;
    eng::Ref<::GuideScreen> GuideScreen;
    eng::Ref<::TouchPad> TouchPad;
    std::shared_ptr<eng::Prefab> SuccScreenPrefab;
    std::shared_ptr<eng::Prefab> FailureScreenPrefab;
    std::shared_ptr<eng::Prefab> PausedScreenPrefab;
    std::shared_ptr<eng::Prefab> SettingScreenPrefab;
    std::shared_ptr<eng::Prefab> HintScreenPrefab;
    std::shared_ptr<eng::Prefab> FirstStartScreenPrefab;
    std::shared_ptr<eng::Prefab> SkinRewardPrefab;
    // "Quit the game?", on the Top layer.
    std::shared_ptr<eng::Prefab> QuitScreenPrefab;
    // The skin shop: a screen of its own over the play or home screen, shown and hidden
    // by the skin and shop buttons and its own close button.
    eng::Ref<::ShopScreen> ShopScreen;

    void ShowHallUI();
    void ShowGameUI();
    void ShowResultUI();

    void ShowSuccScreen();
    void ShowFailUI();
    void ShowPausedScreen();
    ::HintScreen* ShowHintScreen();
    ::SettingScreen* ShowSettingScreen(eng::Transform* parent = nullptr);
    ::SkinReward* ShowSkinReward();
    void ShowShop();
    void HideShop();
    void ShowReviveUI() {}
    void ShowQuitScreen();

    // One press of the back key: the topmost active screen that answers it (UIScreen::OnBack)
    // takes it; screens drawn later lie on top of those drawn before. Returns whether one did.
    bool OnBack();

    void SetScore(int score);
    void SetProgresss(float p);
    void ResetGameScreen(int levelNum, float progress, int score);

    // Makes a popup from `prefab` under `parent`; null (logged) when the template is missing.
    eng::GameObject* CreatePopup(const std::shared_ptr<eng::Prefab>& prefab, eng::Transform* parent, const char* what);

    static void Describe(eng::TypeBuilder<UIManager>& t);

private:
    void ClearPopups();
};
