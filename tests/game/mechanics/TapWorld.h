#pragma once
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Level.h"
#include "game/core/GameTypes.h"
#include "game/assist/AssistTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/mechanics/MechanicsTypes.h"
#include "tests/support/GameTestHost.h"
#include "tests/support/TestWorld.h"

namespace tap_test {

// A test world where presses reach colliders as they do in the app, with a level host
// that counts wins and hands out the real mark templates.
class TapWorld : public eng::test::TestWorld {
protected:
    TapWorld() {
        RegisterGameTypes();
        RegisterMechanicsTypes();
        RegisterLevelTypes();
        RegisterAssistTypes();
        host = std::make_unique<eng::test::GameTestHost>();
        eng::PointerRouter::Install();
        eng::PointerRouter::SetWorldPicker([](eng::Vector2 screen) -> eng::GameObject* {
            eng::Collider2D* c = eng::Physics2D::TopmostAt(eng::Input::ScreenToWorld({screen.x, screen.y, 0}).xy());
            return c ? c->gameObject() : nullptr;
        });
    }
    ~TapWorld() override { eng::PointerRouter::SetWorldPicker(nullptr); }

    // A pressable box of the given size at a world point.
    eng::GameObject* MakeBox(const char* name, eng::Vector2 at, eng::Transform* parent = nullptr, eng::Vector2 size = {1, 1}) {
        eng::GameObject* go = Make(name, parent);
        go->transform()->SetPosition(eng::Vector3(at));
        go->AddComponent<eng::BoxCollider2D>()->SetSize(size);
        return go;
    }

    // The marks of this name directly under an object.
    static std::vector<eng::GameObject*> MarksUnder(eng::GameObject* parent, const std::string& name) {
        std::vector<eng::GameObject*> found;
        for (auto* c : parent->transform()->children())
            if (c->gameObject()->name() == name) found.push_back(c->gameObject());
        return found;
    }

    // A level prefab made in the world and handed to the host; the level script on its root.
    template <typename T = Level> T* InstantiateLevel(const std::string& name) {
        auto prefab = eng::Resources::LoadPrefab("levels/" + name + "/" + name);
        if (!prefab) return nullptr;
        eng::GameObject* root = eng::Instantiate(*prefab);
        host->level = root;
        Frames(1);
        return root->GetComponent<T>();
    }

    // Plays a level's solution ("L001_FindKey") or wrong try ("L001_FindKey.wrong") from its
    // folder with the moves of the QA runner that level scripts use (coordinates in world units).
    void PlayScript(const std::string& file) {
        size_t dot = file.find('.');
        std::string level = file.substr(0, dot), which = dot == std::string::npos ? "solution" : "wrong";
        std::ifstream in(eng::Resources::Resolve("levels/" + level + "/" + which, {".txt"}));
        ASSERT_TRUE(in) << file;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string verb;
            if (!(words >> verb) || verb[0] == '#') continue;
            SCOPED_TRACE(file + ": " + line);
            float x = 0, y = 0, s = 0.5f;
            std::string arg;
            if (verb == "wait") {
                words >> s;
                Seconds(s);
            } else if (verb == "tap") {
                words >> x >> y;
                Tap({x, y});
            } else if (verb == "press") {
                words >> x >> y;
                Press({x, y});
            } else if (verb == "move") {
                s = 0;
                words >> x >> y >> s;
                Move({x, y}, s);
            } else if (verb == "release") {
                Release();
            } else if (verb == "tap-object") {
                words >> arg;
                Tap(Centre(arg));
            } else if (verb == "drag-object") {
                words >> arg >> x >> y >> s;
                Press(Centre(arg));
                Move({x, y}, s);
                Release();
            } else if (verb == "tap-ui") {
                words >> arg;
                TapScreen(UiCentre(arg));
            } else if (verb == "key") {
                words >> arg;
                auto key = eng::ParseKey(arg);
                ASSERT_TRUE(key) << arg;
                PressKey(*key);
            } else if (verb == "type") {
                eng::Input::InjectText(line.substr(line.find("type") + 5));
                Frames(1);
                PressKey(eng::Key::Return);
            } else {
                ADD_FAILURE() << "the level tests do not play '" << verb << "'";
            }
        }
    }

    // An object of the current level by its path from the level's root.
    eng::Vector2 Centre(const std::string& path) {
        eng::Transform* t = host->level->transform()->Find(path);
        if (!t) {
            ADD_FAILURE() << "no object " << path;
            return {};
        }
        return t->position().xy();
    }
    eng::Vector2 UiCentre(const std::string& path) {
        for (auto* rect : host->level->GetComponentsInChildren<eng::RectTransform>())
            if (rect->Path().ends_with("/" + path)) return rect->screenRect().center();
        ADD_FAILURE() << "no interface element " << path;
        return {};
    }

    std::unique_ptr<eng::test::GameTestHost> host;
};

} // namespace tap_test
