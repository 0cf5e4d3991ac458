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

// The ads world with the game flow on a level table of the test's own (110 rows of the
// thirsty-bird level, pass texts "pass text of row N"), and the screen manager on a screen
// canvas with the real home screen and the real popup templates. The first-start screen's
// template is left out unless a test asks for it: its intro would cover every other test.
class ScreensWorld : public ads_test::AdsWorld {
protected:
    ScreensWorld() {
        RegisterGameTypes();
        texts = flow_test::UseTestTexts();
        table = flow_test::ThirstyBirdTable();
        for (int id = 1; id <= GamePlay::kLevelCount; ++id)
            texts->Set(GamePlay::TextKey(id, "PassText"), 0, "pass text of row " + std::to_string(id));
    }
    ~ScreensWorld() override {
        engine.reset();
        eng::LocalizationManager::ClearSources();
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
        // Nothing here looks at pictures; software drawing of full-screen popups is slow.
        eng::RenderSystem::Get().SetDrawEveryFrame(false);
        eng::GameObject* canvasObject = Make("UICanvas");
        canvasObject->AddComponent<eng::RectTransform>();
        canvasObject->AddComponent<eng::Canvas>()->UpdateLayout();
        ui = canvasObject->AddComponent<UIManager>();
        home = eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/screens/MainScreen"), canvasObject->transform())
                   ->GetComponent<MainScreen>();
        ui->MainScreen = home;
        ui->Popup = Layer("Popup", canvasObject);
        ui->Top = Layer("Top", canvasObject);
        ui->SuccScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/SuccScreen");
        ui->FailureScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/FailScreen");
        ui->PausedScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/PausedScreen");
        if (withFirstStart) ui->FirstStartScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/FirstStartScreen");
    }

    // Screens, then the game flow, then the frames it needs to put the level on screen.
    void StartGame(bool withFirstStart = false) {
        MakeScreens(withFirstStart);
        game = Make("GamePlay")->AddComponent<GamePlay>();
        game->LevelDatas = table;
        game->WrongTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/WrongTip");
        game->RightTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/RightTip");
        Frames(3);
    }

    Ads* ReadyAds(AdPlacement placement) {
        Ads* ads = MakeAds();
        EXPECT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(placement); }));
        return ads;
    }

    // Wins the level and steps until the success screen has started.
    SuccScreen* Win() {
        game->GameSuccess();
        EXPECT_TRUE(StepUntil([] { return SuccScreen::Get() != nullptr; }));
        Frames(1);
        return SuccScreen::Get();
    }
    // Loses the level and steps until the fail screen is up.
    FailScreen* Lose() {
        game->GameFail();
        EXPECT_TRUE(StepUntil([] { return FailScreen::Get() != nullptr; }));
        return FailScreen::Get();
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

    int Events(const std::string& kind, const std::string& id) {
        int n = 0;
        for (auto& e : Analytics().Events())
            if (e["kind"] == kind && e["event_id"] == id) ++n;
        return n;
    }
    int Progression(const std::string& id) { return Events("progression", id); }

    User& user() { return *GGame::Game::User(); }
    ::Level* LevelObject() { return game->Level.Get(); }

    std::shared_ptr<eng::LanguageSource> texts;
    std::shared_ptr<GameTable::LevelTable_LevelDatas> table;
    GamePlay* game = nullptr;
    UIManager* ui = nullptr;
    MainScreen* home = nullptr;

private:
    eng::RectTransform* Layer(const char* name, eng::GameObject* canvas) {
        auto* rect = Make(name, canvas->transform())->AddComponent<eng::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        return rect;
    }
};

} // namespace screens_test
