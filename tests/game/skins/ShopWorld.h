#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSounds.h"
#include "game/audio/AudioManager.h"
#include "game/core/GGame.h"
#include "game/core/GameTypes.h"
#include "game/core/User.h"
#include "game/skins/CarSkinItemUI.h"
#include "game/skins/ShopScreen.h"
#include "game/skins/SkinManager.h"
#include "game/skins/SkinsTypes.h"
#include "game/support/RandomTools.h"
#include "tests/game/ads/AdsWorld.h"

namespace shop_test {

// The ads world (in-memory store, analytics events) with the game's real skin table, the
// real shop prefab on a screen canvas and an audio manager whose shop sounds last far longer
// than any test, so every sound played holds a player of its own and can be counted.
class ShopWorld : public ads_test::AdsWorld {
protected:
    ShopWorld() {
        RegisterGameTypes();
        RegisterSkinsTypes();
        eng::RenderSystem::Get().SetDrawEveryFrame(false);
        RandomTools::Seed(7);
    }

    // A fresh install for the next row of a table: new engine, empty store and services.
    void Reset() {
        Restart();
        eng::SettingsStore::SetCurrent(std::make_unique<eng::MemorySettingsStore>());
        GGame::Game::ResetForTests();
        StartAnalytics();
    }

    // Values an earlier run left in the stored settings; call before OpenShop.
    static void Stored(const char* key, int value) { eng::SettingsStore::Current().SetInt(key, value); }
    static void StoredText(const char* key, const std::string& value) {
        eng::SettingsStore::Current().SetString(key, value);
    }
    // Stores every skin of the table as unlocked except the records at `lockedIndices`.
    static void StoredUnlockedExcept(std::vector<int> lockedIndices) {
        std::string list;
        for (int i = 1; i < kRecords; ++i) {
            if (std::find(lockedIndices.begin(), lockedIndices.end(), i) != lockedIndices.end()) continue;
            if (!list.empty()) list += "|";
            list += std::to_string(i + 1);
        }
        StoredText("UnlockedSkin", list);
    }

    // The id of the table's record at `index`, read from the real table.
    static int IdAt(int index) {
        if (Skins().SkinList.empty()) Skins().Init();
        return Skins().SkinList.at(static_cast<size_t>(index)).SkinId;
    }
    // The name the vehicle model of the record at `index` has on the stage.
    static std::string ModelAt(int index) {
        auto prefab = eng::Resources::LoadPrefab("cars/" + Skins().SkinList.at(static_cast<size_t>(index)).Prefab);
        return prefab ? prefab->root().value("name", std::string()) : std::string();
    }
    std::vector<std::string> CarsOnStage() const {
        std::vector<std::string> names;
        for (eng::Transform* child : shop->CarRoot->children()) names.push_back(child->gameObject()->name());
        return names;
    }

    // What the game flow does at start-up, then the shop shown for the first time.
    ShopScreen* OpenShop() {
        StartServices();
        return ShowShop();
    }
    void StartServices() {
        GGame::Game::User()->Init();
        GGame::Game::SkinManager()->Init();
    }
    ShopScreen* ShowShop() {
        eng::RenderSystem::Get().SetDrawEveryFrame(false);
        MakeAudio();
        eng::GameObject* canvas = Make("UICanvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>()->UpdateLayout();
        shop = eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/screens/ShopScreen"), canvas->transform())
                   ->GetComponent<ShopScreen>();
        Frames(1);
        return shop;
    }

    void MakeAudio() {
        audio = Make("AudioManager")->AddComponent<AudioManager>();
        for (const char* name : {"page_slide", "car_select", "skin_unlock_select", "car_reward_get"})
            audio->audioClips.push_back(std::make_shared<eng::AudioClip>(name, 1, 100, std::vector<int16_t>(100 * 600)));
        Frames(1);
    }

    int Sounds(const std::string& name) const {
        return static_cast<int>(std::count_if(audio->audioSourceList.begin(), audio->audioSourceList.end(),
                                              [&](const eng::Ref<eng::AudioSource>& p) {
                                                  return p && p->clip() && p->clip()->name() == name;
                                              }));
    }
    // Every sound but the tap every button gives.
    int AllSounds() const { return static_cast<int>(audio->audioSourceList.size()) - Sounds(GameSounds::Tap); }

    eng::GameObject* Part(const std::string& path) const {
        eng::Transform* t = shop->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        eng::GameObject* go = Part(path);
        return go && go->activeInHierarchy();
    }
    void TapPart(const std::string& path) {
        eng::GameObject* go = Part(path);
        ASSERT_TRUE(go) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path << " is not shown";
        TapScreen(static_cast<eng::RectTransform*>(go->transform())->screenRect().center());
    }

    // Tile k (1 to 9) of page 0 or 1.
    CarSkinItemUI* Tile(int page, int k) const { return shop->PageItems(page)[static_cast<size_t>(k - 1)].Get(); }
    // The tiles of a page whose roulette highlight is on.
    std::vector<CarSkinItemUI*> Highlighted(int page) const {
        std::vector<CarSkinItemUI*> out;
        for (auto& ref : shop->PageItems(page))
            if (ref->BgRandoming->activeSelf()) out.push_back(ref.Get());
        return out;
    }

    bool StepUntilIdle(float seconds = 20) {
        return StepUntil([this] { return !TouchMaskShown(); }, seconds);
    }
    bool TouchMaskShown() const { return shop->TouchMask->activeSelf(); }

    static SkinManager& Skins() { return *GGame::Game::SkinManager(); }
    static User& Profile() { return *GGame::Game::User(); }
    static double Now() { return eng::Time::time(); }

    int Resources(const std::string& itemId) {
        int n = 0;
        for (auto& e : Analytics().Events())
            if (e["kind"] == "resource" && e["item_id"] == itemId) ++n;
        return n;
    }

    static constexpr int kRecords = 18;
    ShopScreen* shop = nullptr;
    AudioManager* audio = nullptr;
};

} // namespace shop_test
