#pragma once
#include <memory>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Ads.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/GameTypes.h"
#include "game/core/User.h"
#include "game/ui/FailScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/SuccScreen.h"
#include "game/ui/UIManager.h"
#include "tests/game/ads/AdsWorld.h"
#include "tests/game/core/GameFlowWorld.h"

namespace screens_test {

// The game flow world on a level table of the test's own (110 rows of the thirsty-bird
// level, pass texts "pass text of row N"), and the screen manager on a screen canvas with the
// real home screen and the real popup templates. The first-start screen's template is left
// out unless a test asks for it: its intro would cover every other test.
class ScreensWorld : public flow_test::GameFlowWorld {
protected:
    ScreensWorld() : GameFlowWorld(false) {
        for (int id = 1; id <= GamePlay::kLevelCount; ++id)
            texts->Set(GamePlay::TextKey(id, "PassText"), 0, "pass text of row " + std::to_string(id));
    }

    // Stored profile values, as an earlier run left them; call before StartGame.
    static void Stored(const char* key, int value) { eng::SettingsStore::Current().SetInt(key, value); }

    // A fresh engine whose analytics remote settings (the interstitial pacing) are `settings`.
    void UseAnalyticsSettings(const nlohmann::json& settings) {
        Restart();
        UseRemote(nlohmann::json::object(), settings);
        StartAnalytics();
        ASSERT_TRUE(StepUntil([] { return eng::AnalyticsService::Current().IsRemoteConfigsReady(); }));
    }

    void MakeScreens(bool withFirstStart = false) {
        MakeScreenManager();
        home = eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/screens/MainScreen"), canvas->transform())
                   ->GetComponent<MainScreen>();
        ui->MainScreen = home;
        ui->Popup = Layer("Popup");
        ui->Top = Layer("Top");
        ui->SuccScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/SuccScreen");
        ui->FailureScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/FailScreen");
        ui->PausedScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/PausedScreen");
        if (withFirstStart) ui->FirstStartScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/FirstStartScreen");
    }

    // Screens, then the game flow, then the frames it needs to put the level on screen.
    void StartGame(bool withFirstStart = false) {
        MakeScreens(withFirstStart);
        MakeGame();
        Frames(3);
    }

    // Wins the level and steps until the success screen has started.
    SuccScreen* Win() {
        game->GameSuccess();
        EXPECT_TRUE(StepUntil([] { return SuccScreen::Instance.Get() != nullptr; }));
        Frames(1);
        return SuccScreen::Instance.Get();
    }
    // Loses the level and steps until the fail screen is up.
    FailScreen* Lose() {
        game->GameFail();
        EXPECT_TRUE(StepUntil([] { return FailScreen::Instance.Get() != nullptr; }));
        return FailScreen::Instance.Get();
    }

    static eng::GameObject* Part(eng::Component* screen, const std::string& path) {
        eng::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    void TapUi(eng::GameObject* go) {
        ASSERT_TRUE(go);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name() << " is not shown";
        TapScreen(static_cast<eng::RectTransform*>(go->transform())->screenRect().center());
    }
    void TapPart(eng::Component* screen, const std::string& path) {
        eng::GameObject* go = Part(screen, path);
        ASSERT_TRUE(go) << path;
        TapUi(go);
    }

    ::Level* LevelObject() { return game->Level.Get(); }

    MainScreen* home = nullptr;
};

} // namespace screens_test
