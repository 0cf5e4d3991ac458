#pragma once
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Ads.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/GameTypes.h"
#include "game/core/User.h"
#include "game/ui/UIManager.h"
#include "tests/game/ads/AdsWorld.h"

namespace flow_test {

// The only translation source, with English as the current language.
inline std::shared_ptr<eng::LanguageSource> UseTestTexts() {
    eng::LocalizationManager::ClearSources();
    auto texts = std::make_shared<eng::LanguageSource>();
    texts->AddLanguage("English", "en");
    eng::LocalizationManager::AddSource(texts);
    eng::LocalizationManager::InitCurrentLanguage("English");
    return texts;
}

// A level texts table with no texts of its own, for a controller whose texts the test source
// holds.
inline std::shared_ptr<eng::TextAsset> NoLevelTexts() {
    auto csv = std::make_shared<eng::TextAsset>();
    csv->text = "Key;English\n";
    return csv;
}

// 110 rows, LevelID 1..110, that all play the thirsty-bird level with two hints.
inline std::shared_ptr<GameTable::LevelTable_LevelDatas> ThirstyBirdTable() {
    auto table = std::make_shared<GameTable::LevelTable_LevelDatas>();
    for (int id = 1; id <= GamePlay::kLevelCount; ++id) {
        GameTable::LevelData row;
        row.LevelID = id;
        row.Folder = "levels/L004_ThirstyBird";
        row.Name = "L004_ThirstyBird";
        row.HintCount = 2;
        table->LevelDatas.push_back(row);
    }
    return table;
}

// The ads world plus a game flow controller on a level table of the test's own: 110 rows
// that all play the thirsty-bird level, except those a test points elsewhere. Texts come
// from a small translation source with English (and Russian, unless a world asks for
// English alone). The worlds of the screens, the assistance and the skins build on it; the
// screen manager on a screen canvas is made when a test asks for it.
class GameFlowWorld : public ads_test::AdsWorld {
protected:
    explicit GameFlowWorld(bool withRussian = true) {
        RegisterGameTypes();
        texts = UseTestTexts();
        if (withRussian) texts->AddLanguage("Russian", "ru");
        table = ThirstyBirdTable();
    }
    ~GameFlowWorld() override {
        engine.reset();
        eng::LocalizationManager::ClearSources();
    }

    void PointRow(int levelId, const std::string& name) {
        auto& row = table->LevelDatas[static_cast<size_t>(levelId - 1)];
        row.Folder = "levels/" + name;
        row.Name = name;
    }

    // Makes the controller on the test's table with the real marks; its creation steps run
    // at once, its start on the next frame.
    GamePlay* MakeGame() {
        game = Make("GamePlay")->AddComponent<GamePlay>();
        game->LevelDatas = table;
        game->LanguageCsv = NoLevelTexts();
        game->WrongTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/WrongTip");
        game->RightTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/RightTip");
        return game;
    }

    // Makes the controller and steps until its start has run: the game opens on the stored
    // level in the play state.
    GamePlay* StartGame() {
        MakeGame();
        Frames(2);
        return game;
    }

    // The screen manager on a screen canvas "UICanvas" (kept in `canvas`), with no layers yet.
    UIManager* MakeScreenManager() {
        // Frames are drawn only when a test asks for a picture: software drawing of full-screen
        // popups is slow.
        eng::RenderSystem::Get().SetDrawEveryFrame(false);
        canvas = Make("UICanvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>()->UpdateLayout();
        ui = canvas->AddComponent<UIManager>();
        return ui;
    }
    // A layer of the screen canvas filling it, above the canvas's children made before.
    eng::RectTransform* Layer(const char* name) {
        auto* rect = Make(name, canvas->transform())->AddComponent<eng::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        return rect;
    }

    // The orchestrator, once a rewarded video of the placement is ready.
    Ads* ReadyAds(AdPlacement placement) {
        Ads* ads = MakeAds();
        EXPECT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(placement); }));
        return ads;
    }

    User& user() { return *GGame::Game::User(); }

    int Events(const std::string& kind, const std::string& id) {
        int n = 0;
        for (auto& e : Analytics().Events())
            if (e["kind"] == kind && e["event_id"] == id) ++n;
        return n;
    }
    int ProgressionEvents(const std::string& id) { return Events("progression", id); }

    std::shared_ptr<eng::LanguageSource> texts;
    std::shared_ptr<GameTable::LevelTable_LevelDatas> table;
    GamePlay* game = nullptr;
    eng::GameObject* canvas = nullptr;
    UIManager* ui = nullptr;
};

} // namespace flow_test
