#pragma once
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/GameTypes.h"
#include "game/core/User.h"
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
// from a small translation source with English and Russian.
class GameFlowWorld : public ads_test::AdsWorld {
protected:
    GameFlowWorld() {
        RegisterGameTypes();
        texts = UseTestTexts();
        texts->AddLanguage("Russian", "ru");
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

    // Makes the controller (its creation steps run at once) and steps one frame, so its
    // start runs: the game opens on the stored level in the play state.
    GamePlay* StartGame() {
        game = Make("GamePlay")->AddComponent<GamePlay>();
        game->LevelDatas = table;
        game->LanguageCsv = NoLevelTexts();
        game->WrongTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/WrongTip");
        game->RightTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/RightTip");
        Frames(2);
        return game;
    }

    User& user() { return *GGame::Game::User(); }

    int ProgressionEvents(const std::string& id) {
        int n = 0;
        for (auto& e : Analytics().Events())
            if (e["kind"] == "progression" && e["event_id"] == id) ++n;
        return n;
    }

    std::shared_ptr<eng::LanguageSource> texts;
    std::shared_ptr<GameTable::LevelTable_LevelDatas> table;
    GamePlay* game = nullptr;
};

} // namespace flow_test
