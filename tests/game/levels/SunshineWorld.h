#pragma once
#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/Level_SunshineBase.h"
#include "game/support/CUtils.h"
#include "tests/game/mechanics/TapWorld.h"

namespace sunshine_test {

// A level of type T with a sun high on the left, its hidden glow as a child, and the spot
// for the sun at x = 2. Drops are played by placing the sun and calling OnDrop.
template <typename T> class SunshineWorld : public tap_test::TapWorld {
protected:
    SunshineWorld() {
        level = Make("Level")->AddComponent<T>();
        host->level = level->gameObject();
        sun = Make("Sun", level->transform());
        sun->transform()->SetPosition({-2, 3, 0});
        eng::GameObject* shine = Make("Shine", sun->transform());
        level->SunShine = shine->AddComponent<eng::SpriteRenderer>();
        level->SunShine->SetSprite(eng::Resources::Load<eng::Sprite>("shape:softcircle"));
        level->SunShine->SetEnabled(false);
        level->Sun = sun->transform();
        level->SunTargetPos = Make("Spot", level->transform())->transform();
        level->SunTargetPos->SetPosition({0, -1, 0});
        level->onWrong.AddListener([this] { ++wrongs; });
    }

    void DropSunAtX(float x) {
        sun->transform()->SetPosition({x, 3, 0});
        level->OnDrop(sun->transform());
    }
    bool Glowing() const { return level->SunShine->enabled() && level->SunShine->gameObject()->activeInHierarchy(); }
    float GlowAlpha() const { return level->SunShine->color().a; }
    std::vector<eng::GameObject*> Rights() { return MarksUnder(level->gameObject(), "RightTip"); }

    T* level;
    eng::GameObject* sun;
    int wrongs = 0;
};

} // namespace sunshine_test
