#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameTypes.h"
#include "game/mechanics/Level_EraseDrawBase.h"
#include "game/assist/AssistTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/mechanics/MechanicsTypes.h"
#include "game/mechanics/Pencil.h"
#include "game/mechanics/SelectButton.h"
#include "tests/support/GameTestHost.h"
#include "tests/support/TestWorld.h"

namespace mechanics_test {

inline const eng::Color SelectTint{1, 0.8f, 0.2f, 1};

// A test world with a level host and the makings of a tool level: a pencil drawing on a
// line, an eraser object and the two tool buttons, each with a collider.
class ToolLevelWorld : public eng::test::TestWorld {
protected:
    ToolLevelWorld() {
        RegisterGameTypes();
        RegisterMechanicsTypes();
        RegisterLevelTypes();
        RegisterAssistTypes();
        host = std::make_unique<eng::test::GameTestHost>();
    }

    // Fields are filled before the first frame, so Start sees them.
    template <typename L> L* MakeLevel(const char* name = "Level") {
        eng::GameObject* go = Make(name);
        host->level = go;
        L* level = go->AddComponent<L>();
        eng::GameObject* pencilGo = Make("Pencil", go->transform());
        level->Pencil = pencilGo->AddComponent<Pencil>();
        level->Pencil->Line = pencilGo->AddComponent<eng::LineRenderer>();
        level->Eraser = Make("Eraser", go->transform());
        level->PencilButton = MakeButton("PencilButton", {-1, -4}, go->transform());
        level->EraserButton = MakeButton("EraserButton", {1, -4}, go->transform());
        return level;
    }

    SelectButton* MakeButton(const char* name, eng::Vector2 at, eng::Transform* parent) {
        eng::GameObject* go = Make(name, parent);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::BoxCollider2D>();
        auto* button = go->AddComponent<SelectButton>();
        button->Button = go->AddComponent<eng::SpriteRenderer>();
        button->SelectColor = SelectTint;
        return button;
    }

    int Children(eng::GameObject* go, const std::string& name) const {
        int n = 0;
        for (auto* c : go->transform()->children()) n += c->gameObject()->name() == name;
        return n;
    }

    std::unique_ptr<eng::test::GameTestHost> host;
};

} // namespace mechanics_test
