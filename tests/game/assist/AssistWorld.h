#pragma once
#include <memory>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/LanguageSource.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Ads.h"
#include "game/assist/HintButton.h"
#include "game/assist/HintScreen.h"
#include "game/core/GGame.h"
#include "game/core/GamePlay.h"
#include "game/core/GameTypes.h"
#include "game/core/User.h"
#include "game/ui/UIManager.h"
#include "tests/game/ads/AdsWorld.h"
#include "tests/game/core/GameFlowWorld.h"

namespace assist_test {

// The ads world with the game flow on a level table of the test's own (110 rows, all the
// thirsty-bird level, two hints each unless a test says otherwise), the screen manager on
// a screen canvas with the real hint screen template, and the real hint button on that
// canvas. Hint texts come from a small English source: "hint 1 of row r" and so on.
class AssistWorld : public ads_test::AdsWorld {
protected:
    AssistWorld() {
        RegisterGameTypes();
        texts = flow_test::UseTestTexts();
        table = flow_test::ThirstyBirdTable();
        for (int id = 1; id <= GamePlay::kLevelCount; ++id) {
            texts->Set(GamePlay::TextKey(id, "HintTip1"), 0, "hint 1 of row " + std::to_string(id));
            texts->Set(GamePlay::TextKey(id, "HintTip2"), 0, "hint 2 of row " + std::to_string(id));
        }
    }
    ~AssistWorld() override {
        engine.reset();
        eng::LocalizationManager::ClearSources();
    }

    void SetHintCount(int levelId, int count) { table->LevelDatas[static_cast<size_t>(levelId - 1)].HintCount = count; }

    // The stored profile before the game starts: held hints and the rows whose first
    // (second) hints are open.
    void Store(int hintNum, std::vector<int32_t> hint1 = {}, std::vector<int32_t> hint2 = {}, int level = 1) {
        User& u = user();
        u.Init();
        u.HintNum.SetValue(hintNum);
        u.Hint1List.SetValue(std::move(hint1));
        u.Hint1List.Save();
        u.Hint2List.SetValue(std::move(hint2));
        u.Hint2List.Save();
        u.LevelPlaying.SetValue(level);
    }

    // Screen manager, game flow and hint button, then the frames the flow needs to put the
    // level on screen; the button is refreshed as the in-game screen refreshes it.
    void StartGame() {
        // Frames are drawn only when a test asks for a picture.
        eng::RenderSystem::Get().SetDrawEveryFrame(false);
        eng::GameObject* canvasObject = Make("UICanvas");
        canvasObject->AddComponent<eng::RectTransform>();
        canvasObject->AddComponent<eng::Canvas>()->UpdateLayout();
        ui = canvasObject->AddComponent<UIManager>();
        // Below the popup layer, as the in-game screen is.
        button = eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/ui/HintButton"), canvasObject->transform())->GetComponent<HintButton>();
        eng::GameObject* popup = Make("Popup", canvasObject->transform());
        auto* popupRect = popup->AddComponent<eng::RectTransform>();
        popupRect->SetAnchorMin({0, 0});
        popupRect->SetAnchorMax({1, 1});
        popupRect->SetSizeDelta({0, 0});
        ui->Popup = popupRect;
        ui->HintScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/HintScreen");

        game = Make("GamePlay")->AddComponent<GamePlay>();
        game->LevelDatas = table;
        game->LanguageCsv = flow_test::NoLevelTexts();
        game->WrongTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/WrongTip");
        game->RightTipPrefab = eng::Resources::LoadPrefab("prefabs/marks/RightTip");

        Frames(3);
        button->Show();
        button->OnGameStart();
    }

    // Plays another level as the level list would, and refreshes the button after it.
    void Play(int level) {
        game->Play(level);
        Frames(2);
        button->OnGameStart();
    }

    Ads* ReadyAds() {
        Ads* ads = MakeAds();
        EXPECT_TRUE(StepUntil([&] { return ads->IsRewardedVideoReady(AdPlacement::Hint); }));
        return ads;
    }

    void TapUi(const eng::Transform* t) { TapScreen(static_cast<const eng::RectTransform*>(t)->screenRect().center()); }
    void TapHint() { TapUi(button->transform()); }
    // The object at `path` below the open hint screen, or null.
    eng::GameObject* Part(const std::string& path) {
        HintScreen* s = OpenScreen();
        eng::Transform* t = s ? s->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) {
        eng::GameObject* go = Part(path);
        return go && go->activeInHierarchy();
    }
    void TapPart(const std::string& path) {
        eng::GameObject* go = Part(path);
        ASSERT_TRUE(go) << path;
        TapUi(go->transform());
    }
    // The last hint screen made, while it lives.
    HintScreen* OpenScreen() {
        HintScreen* last = nullptr;
        for (eng::Transform* child : ui->Popup->children())
            if (auto* s = child->gameObject()->GetComponent<HintScreen>()) last = s;
        return last;
    }
    int ScreenCount() {
        int n = 0;
        for (eng::Transform* child : ui->Popup->children()) n += child->gameObject()->GetComponent<HintScreen>() != nullptr;
        return n;
    }
    std::string TextOf(const std::string& path) {
        eng::GameObject* go = Part(path);
        auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
        return t ? t->text() : "<none>";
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
    UIManager* ui = nullptr;
    HintButton* button = nullptr;
};

} // namespace assist_test
