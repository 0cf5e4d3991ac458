#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GGame.h"
#include "game/skins/SkinManager.h"
#include "game/skins/SkinReward.h"
#include "game/skins/SkinsTypes.h"
#include "tests/game/core/GameFlowWorld.h"

namespace skins_test {

// The game flow world (fresh store and profile, scripted ads, analytics) with the skin types
// registered, plus a scratch assets folder for skin tables of a test's own and a screen canvas
// for the reward popup.
class SkinsWorld : public flow_test::GameFlowWorld {
protected:
    SkinsWorld() {
        RegisterSkinsTypes();
        // Nothing here looks at pictures; software drawing of full-screen popups is slow.
        eng::RenderSystem::Get().SetDrawEveryFrame(false);
        m_assets = eng::Resources::Root();
    }
    ~SkinsWorld() override {
        engine.reset();
        std::error_code ec;
        if (!m_scratch.empty()) std::filesystem::remove_all(m_scratch, ec);
    }

    // Serves `text` as the skin table from a scratch assets folder, or no table at all.
    void UseTable(const std::optional<std::string>& text) {
        if (m_scratch.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "bt-skins-XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
            m_scratch = pattern;
        }
        std::filesystem::path file = m_scratch / "Table" / "skin.0.json";
        std::filesystem::create_directories(file.parent_path());
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (text) std::ofstream(file, std::ios::binary | std::ios::trunc) << *text;
        eng::Resources::SetRoot(m_scratch.string());
    }
    void UseRealAssets() { eng::Resources::SetRoot(m_assets); }

    SkinManager& Skins() { return *GGame::Game::SkinManager(); }
    SkinManager& StartSkins() {
        Skins().Init();
        return Skins();
    }

    static eng::SettingsStore& Store() { return eng::SettingsStore::Current(); }

    // The popup as the screen manager makes it: from its template, under a screen canvas, with
    // Setup right after; one frame later it has started.
    SkinReward* OpenPopup(int skinId) {
        if (!m_canvas) {
            eng::GameObject* canvas = Make("UICanvas");
            canvas->AddComponent<eng::RectTransform>();
            canvas->AddComponent<eng::Canvas>()->UpdateLayout();
            m_canvas = canvas;
        }
        auto prefab = eng::Resources::LoadPrefab("prefabs/screens/SkinReward");
        auto* popup = eng::Instantiate(*prefab, m_canvas->transform())->GetComponent<SkinReward>();
        if (popup) popup->Setup(skinId);
        Frames(1);
        return popup;
    }

    static eng::GameObject* Part(eng::Component* screen, const std::string& path) {
        eng::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(eng::Component* screen, const std::string& path) {
        eng::GameObject* go = Part(screen, path);
        return go && go->activeInHierarchy();
    }
    void TapPart(eng::Component* screen, const std::string& path) {
        eng::GameObject* go = Part(screen, path);
        ASSERT_TRUE(go) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path << " is not shown";
        TapScreen(static_cast<eng::RectTransform*>(go->transform())->screenRect().center());
    }

private:
    std::string m_assets;
    std::filesystem::path m_scratch;
    eng::Ref<eng::GameObject> m_canvas;
};

} // namespace skins_test
