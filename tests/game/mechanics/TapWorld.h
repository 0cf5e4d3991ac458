#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/PointerRouter.h"
#include "game/core/GameTypes.h"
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

    std::unique_ptr<eng::test::GameTestHost> host;
};

} // namespace tap_test
