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

// The game flow world on a level table of the test's own (110 rows, all the thirsty-bird
// level, two hints each unless a test says otherwise), the screen manager on a screen canvas
// with the real hint screen template, and the real hint button on that canvas. Hint texts
// come from a small English source: "hint 1 of row r" and so on.
class AssistWorld : public flow_test::GameFlowWorld {
protected:
    AssistWorld() : GameFlowWorld(false) {
        for (int id = 1; id <= GamePlay::kLevelCount; ++id) {
            texts->Set(GamePlay::TextKey(id, "HintTip1"), 0, "hint 1 of row " + std::to_string(id));
            texts->Set(GamePlay::TextKey(id, "HintTip2"), 0, "hint 2 of row " + std::to_string(id));
        }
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
        MakeScreenManager();
        // Below the popup layer, as the in-game screen is.
        button = eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/ui/HintButton"), canvas->transform())->GetComponent<HintButton>();
        ui->Popup = Layer("Popup");
        ui->HintScreenPrefab = eng::Resources::LoadPrefab("prefabs/screens/HintScreen");
        MakeGame();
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

    Ads* ReadyAds() { return GameFlowWorld::ReadyAds(AdPlacement::Hint); }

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

    HintButton* button = nullptr;
};

} // namespace assist_test
