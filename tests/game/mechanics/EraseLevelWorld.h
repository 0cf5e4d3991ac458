#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/erase/DestructibleSprite.h"
#include "engine/erase/StampTool.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/mechanics/ToolLevelWorld.h"

namespace mechanics_test {

// A tool level world with the erase kit: covers made in code from plain opaque pictures
// (100 pixels a unit), target boxes, a stamp tool on the level's Eraser object and an
// animator whose parameters the level may set.
class EraseLevelWorld : public ToolLevelWorld {
protected:
    static std::shared_ptr<eng::Sprite> Picture(int w, int h, uint8_t alpha = 255) {
        std::vector<uint8_t> px;
        px.reserve(static_cast<size_t>(w) * h * 4);
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {90, 160, 220, alpha});
        return std::make_shared<eng::Sprite>(w, h, std::move(px), 100.0f);
    }

    // A destructible picture of the given size in world units, centred at `at`; with the
    // mask collider unless told otherwise.
    eng::DestructibleSprite* Cover(const char* name, eng::Vector2 at, eng::Vector2 size, eng::Transform* parent = nullptr,
                                   bool collider = true, uint8_t alpha = 255) {
        eng::GameObject* go = Make(name, parent);
        go->transform()->SetPosition(at);
        go->AddComponent<eng::SpriteRenderer>()->SetSprite(
            Picture(static_cast<int>(size.x * 100 + 0.5f), static_cast<int>(size.y * 100 + 0.5f), alpha));
        if (collider) go->AddComponent<eng::PolygonCollider2D>();
        return go->AddComponent<eng::DestructibleSprite>();
    }

    eng::BoxCollider2D* TargetBox(const char* name, eng::Vector2 at, eng::Vector2 size, eng::Transform* parent = nullptr) {
        eng::GameObject* go = Make(name, parent);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }

    eng::StampTool* GiveEraser(Level_EraseDrawBase* level, float brushSize = 0.4f) {
        auto* tool = level->Eraser->AddComponent<eng::StampTool>();
        tool->brush.size = brushSize;
        tool->delayBetweenStamps = 0;
        return tool;
    }

    // An animator on the level with these bools and triggers and one idle state.
    eng::Animator* GiveAnimator(Level* level, const std::vector<std::string>& bools, const std::vector<std::string>& triggers = {}) {
        auto controller = std::make_shared<eng::AnimatorController>();
        for (const std::string& b : bools) controller->parameters.push_back({b, eng::AnimatorParameterType::Bool, 0});
        for (const std::string& t : triggers) controller->parameters.push_back({t, eng::AnimatorParameterType::Trigger, 0});
        eng::AnimatorLayerDef layer;
        layer.name = "Base";
        layer.defaultState = "Idle";
        layer.states.push_back({"Idle", nullptr, 1, {}});
        controller->layers.push_back(std::move(layer));
        auto* anim = level->gameObject()->AddComponent<eng::Animator>();
        anim->controller = controller;
        level->Anim = anim;
        return anim;
    }

    // A horizontal zigzag over a rectangle, pressed at its first corner unless the finger is
    // down already, and held down all the way (no release).
    void Scrub(eng::Vector2 centre, eng::Vector2 size, float step, bool press = true, float secondsPerRow = 0.1f) {
        float left = centre.x - size.x / 2, right = centre.x + size.x / 2;
        float y = centre.y - size.y / 2;
        if (press) Press({left, y});
        else Move({left, y}, 0.05f);
        bool toRight = true;
        for (; y <= centre.y + size.y / 2 + 1e-4f; y += step) {
            Move({toRight ? left : right, y}, 0);
            Move({toRight ? right : left, y}, secondsPerRow);
            toRight = !toRight;
        }
    }
};

} // namespace mechanics_test
