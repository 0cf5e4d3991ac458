#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetField.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIScreen.h"

class LevelItem;

// The home screen of the hall state: a scrolling list of every level, two to a row, each
// cell passed, next or locked. Tapping a playable cell plays it; tapping a locked one shows
// a short toast. The cells are made once and refreshed every time the screen is shown,
// scrolled so that the level being played is about the middle of the view.
class MainScreen : public UIScreen {
public:
    eng::Ref<eng::Animator> SettingAnimator;
    // Cleared by the screen manager when play starts; nothing reads it.
    bool NeedClickToStart = false;
    eng::Ref<eng::Animator> ClickLockLevelToast;
    // The scrolled content; its parent is the visible viewport.
    eng::Ref<eng::RectTransform> LevelListContent;
    std::shared_ptr<eng::Prefab> LevelItemPrefab;
    float MarginTop = 0;
    float MarginButtom = 20;
    // Horizontal offset of the two columns from the centre, and the row height.
    float ItemCellX = 280;
    float ItemCellY = 280;

    // The cells' answer: plays a level up to the one after the best passed, else the toast.
    void OnClickLevel(int lv);
    // Shows the lock toast for 2 s; taps while it is up neither repeat nor extend it.
    void ShowLockLevelToast();
    void ToastEnd();
    // Opens the settings screen beside the home screen, on the home screen's parent.
    void ClickSetting();
    // The skin shop, over the level list.
    void ClickShop();
    void RefreshLevelList();

    // The level list is the bottom of the game: back asks whether to quit.
    bool OnBack() override;

    bool IsLockToastShown() const;
    const std::vector<eng::Ref<LevelItem>>& items() const { return m_items; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(eng::TypeBuilder<MainScreen>& t);

private:
    void HideToast();

    bool m_canShowLockLevelToast = true;
    std::vector<eng::Ref<LevelItem>> m_items;
};
