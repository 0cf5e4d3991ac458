/*
 * Builds the level list, scrolls it to the level being played and answers taps on its cells.
 * OnEnable calls RefreshLevelList, which makes the cells only when their number is wrong and then
 * resets each one. A tap comes back through LevelItem::OnClick to OnClickLevel, which starts the
 * level, shows the toast or does nothing. The toast's flag and its delayed ToastEnd belong
 * together, so both are reset when the screen is disabled.
 */
#include "game/ui/MainScreen.h"

#include <algorithm>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/User.h"
#include "game/support/TransformExtension.h"
#include "game/ui/LevelItem.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kToastSeconds = 2.0f;

} // namespace

void MainScreen::Describe(eng::TypeBuilder<MainScreen>& t) {
    t.Base<UIScreen>()
        .Field("SettingAnimator", &MainScreen::SettingAnimator)
        .Field("NeedClickToStart", &MainScreen::NeedClickToStart)
        .Field("ClickLockLevelToast", &MainScreen::ClickLockLevelToast)
        .Field("LevelListContent", &MainScreen::LevelListContent)
        .Field("LevelItemPrefab", &MainScreen::LevelItemPrefab)
        .Field("MarginTop", &MainScreen::MarginTop)
        .Field("MarginButtom", &MainScreen::MarginButtom)
        .Field("ItemCellX", &MainScreen::ItemCellX)
        .Field("ItemCellY", &MainScreen::ItemCellY)
        .Method("OnClickLevel", &MainScreen::OnClickLevel)
        .Method("ShowLockLevelToast", &MainScreen::ShowLockLevelToast)
        .Method("ToastEnd", &MainScreen::ToastEnd)
        .Method("ClickSetting", &MainScreen::ClickSetting)
        .Method("ClickShop", &MainScreen::ClickShop)
        .Method("RefreshLevelList", &MainScreen::RefreshLevelList);
}

void MainScreen::Awake() { HideToast(); }

void MainScreen::OnEnable() {
    RefreshLevelList();
    if (eng::Animator* anim = SettingAnimator.Get()) anim->Play("Open", 0, 1);
}

void MainScreen::OnDisable() {
    // A call left pending could hide a toast shown after the screen is enabled again before its
    // time is up.
    CancelInvoke("ToastEnd");
    HideToast();
}

void MainScreen::HideToast() {
    // Hiding the toast also allows the next one, so each way of ending it must come through here.
    m_canShowLockLevelToast = true;
    if (eng::Animator* toast = ClickLockLevelToast.Get()) toast->gameObject()->SetActive(false);
}

bool MainScreen::IsLockToastShown() const {
    eng::Animator* toast = ClickLockLevelToast.Get();
    return toast && toast->gameObject()->activeSelf();
}

void MainScreen::OnClickLevel(int lv) {
    GamePlay* game = GamePlay::Instance.Get();
    int next = game ? game->NextToPlay() : GGame::Game::User()->LevelPassedMax.Value() + 1;
    // Tested before the lock, so a level that cannot be made does nothing when tapped, even if it
    // lies beyond the next one.
    if (game && !game->CanMake(lv)) return;
    if (lv > next) {
        ShowLockLevelToast();
        return;
    }
    if (game) game->Play(lv);
}

void MainScreen::ShowLockLevelToast() {
    // The flag stays false until HideToast, so taps meanwhile return here and leave the running
    // timer alone.
    if (!m_canShowLockLevelToast) return;
    m_canShowLockLevelToast = false;
    if (eng::Animator* toast = ClickLockLevelToast.Get()) toast->gameObject()->SetActive(true);
    CancelInvoke("ToastEnd");
    Invoke("ToastEnd", kToastSeconds);
}

void MainScreen::ToastEnd() { HideToast(); }

bool MainScreen::OnBack() {
    if (UIManager* ui = UIManager::Instance.Get()) ui->ShowQuitScreen();
    return true;
}

void MainScreen::ClickShop() {
    if (UIManager* ui = UIManager::Instance.Get()) ui->ShowShop();
}

void MainScreen::ClickSetting() {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) {
        eng::Log::Error("MainScreen: no screen manager to open the settings screen");
        return;
    }
    ui->ShowSettingScreen(transform()->parent());
}

void MainScreen::RefreshLevelList() {
    eng::RectTransform* content = LevelListContent.Get();
    if (!content) {
        eng::Log::Error("MainScreen: no LevelListContent, the level list stays empty");
        return;
    }
    GamePlay* game = GamePlay::Instance.Get();
    int n = game ? game->LevelCount() : GamePlay::kLevelCount;

    // Drops references to cells that no longer exist. The count then differs from n, and the whole
    // list is built again below.
    std::erase_if(m_items, [](const eng::Ref<LevelItem>& item) { return !item; });
    // Rounds up, so an odd last cell gets its own row: 7 levels take 4 rows. With the default
    // margins and cell height that makes 280 * 4 + 20 = 1140.
    int rows = n / 2 + n % 2;
    float height = MarginTop + ItemCellY * static_cast<float>(rows) + MarginButtom;
    if (static_cast<int>(m_items.size()) != n) {
        TransformExtension::DestroyChildren(content);
        // Cleared along with the children, so that a return on a missing prefab leaves an empty
        // list and the next refresh tries again.
        m_items.clear();
        content->SetOffsetMin({0, -height});
        if (!LevelItemPrefab) {
            eng::Log::Error("MainScreen: no LevelItemPrefab, the level list stays empty");
            return;
        }
        for (int i = 0; i < n; ++i) {
            eng::GameObject* cell = eng::Instantiate(*LevelItemPrefab, content);
            cell->SetName("Level" + std::to_string(i + 1));
            LevelItem* item = cell->GetComponent<LevelItem>();
            if (!item) {
                eng::Log::Error("MainScreen: the LevelItemPrefab has no LevelItem");
                eng::Destroy(cell);
                // Emptied for the same reason: a partly filled list must not pass for a finished
                // one.
                m_items.clear();
                return;
            }
            if (auto* rt = dynamic_cast<eng::RectTransform*>(cell->transform())) {
                // Even indexes go left and odd ones right, two to a row, with y at the middle of
                // the row. With the defaults, index 3 lands at x 280 and y -(280 + 140) = -420.
                float x = i % 2 == 1 ? ItemCellX : -ItemCellX;
                float y = -(ItemCellY * static_cast<float>(i / 2) + ItemCellY * 0.5f + MarginTop);
                rt->SetAnchoredPosition({x, y});
            }
            m_items.emplace_back(item);
        }
    }

    auto* viewport = dynamic_cast<eng::RectTransform*>(content->parent());
    float view = viewport ? viewport->rect().height : 0;
    int playing = GGame::Game::User()->LevelPlaying.Value();
    // Each level adds half a row because two share one, and half the view is taken off to centre
    // it. With the defaults, level 6 of 20 in a view of 1000 gives 140 + 840 - 500 = 480.
    float y = MarginTop + ItemCellY * 0.5f + ItemCellY * static_cast<float>(playing % n) * 0.5f - view * 0.5f;
    // Stops at the ends of the list: content 1140 high in a view of 1000 scrolls between 0 and
    // 140.
    if (y < 0) y = 0;
    else if (y > height - view) y = height - view;
    content->SetAnchoredPosition({0, y});

    // Runs on reused cells too, since progress may have changed since the last refresh. Index i
    // holds level i + 1.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (LevelItem* item = m_items[i].Get()) item->Reset(static_cast<int>(i) + 1);
}
