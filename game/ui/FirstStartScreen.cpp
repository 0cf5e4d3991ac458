/*
 * Puts up the introduction unless it is stored as shown or already on screen, and keeps the
 * level's guide out of sight meanwhile. The search for the guide repeats every frame until one is
 * found; OnDisable switches it back on. The stored flag is written when the animation finishes,
 * just before the screen is destroyed.
 */
#include "game/ui/FirstStartScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/assist/Guide_Erase.h"
#include "game/ui/UIManager.h"

namespace {

// Searches the active scene before the persistent one and returns the first guide found, or null.
Guide_Erase* FindActiveGuide() {
    eng::Engine& e = eng::Engine::Get();
    for (eng::Scene* scene : {&e.activeScene(), &e.persistentScene()})
        for (eng::GameObject* root : scene->roots())
            if (auto* guide = root->GetComponentInChildren<Guide_Erase>()) return guide;
    return nullptr;
}

} // namespace

void FirstStartScreen::Describe(eng::TypeBuilder<FirstStartScreen>& t) {
    t.Base<UIScreen>().Method("OnAnimFinish", &FirstStartScreen::OnAnimFinish);
}

void FirstStartScreen::Show() {
    eng::SettingsStore& store = eng::SettingsStore::Current();
    // The stored value stays unset until the introduction ends, so s_showing is what stops a
    // second screen while the first one plays.
    if (store.GetInt(ShownStartAnim, 0) == 1 || s_showing) return;
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) {
        eng::Log::Error("FirstStartScreen: no screen manager, the introduction is skipped");
        return;
    }
    ui->CreatePopup(ui->FirstStartScreenPrefab, ui->Top.Get(), "first-start screen");
}

void FirstStartScreen::OnAnimFinish() {
    eng::SettingsStore::Current().SetInt(ShownStartAnim, 1);
    eng::Destroy(gameObject());
}

void FirstStartScreen::Awake() { s_showing = this; }

void FirstStartScreen::OnEnable() {
    if (!m_findGuide) FindGuide();
}

void FirstStartScreen::Update() {
    if (!m_findGuide) FindGuide();
}

// The screen is made before the first level, so the first looks find nothing; the level's
// tutorial is switched on when the level is made, and hidden here until the screen goes.
void FirstStartScreen::FindGuide() {
    Guide_Erase* guide = FindActiveGuide();
    if (!guide) return;
    // Ends the search even if this guide turns out to be switched off.
    m_findGuide = true;
    m_guide = guide->gameObject();
    // Only a guide that was on is hidden and remembered, so OnDisable does not switch on one that
    // was already off.
    if (guide->gameObject()->activeSelf()) {
        guide->gameObject()->SetActive(false);
        m_isShowGuide = true;
    }
}

void FirstStartScreen::OnDisable() {
    if (!m_isShowGuide) return;
    // Cleared so that another disable does not switch the guide on again.
    m_isShowGuide = false;
    if (eng::GameObject* guide = m_guide.Get()) guide->SetActive(true);
}
