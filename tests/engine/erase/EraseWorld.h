#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "engine/erase/DestructibleSprite.h"
#include "engine/erase/EraseTypes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// A world for the erase kit: covers are made in code from generated pictures, 100 pixels
// per unit unless a test says otherwise, so a pixel is 0.01 world units.
class EraseWorld : public TestWorld {
protected:
    EraseWorld() {
        RegisterRenderTypes();
        RegisterPhysicsTypes();
        RegisterEraseTypes();
    }

    // An opaque picture of w x h pixels.
    static std::shared_ptr<Sprite> Picture(int w, int h, float ppu = 100, uint8_t alpha = 255) {
        std::vector<uint8_t> px;
        px.reserve(static_cast<size_t>(w) * h * 4);
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {200, 120, 40, alpha});
        return std::make_shared<Sprite>(w, h, std::move(px), ppu);
    }

    // A destructible cover carrying the mask collider, centred at `at`.
    DestructibleSprite* Cover(Vector2 at, std::shared_ptr<Sprite> picture, bool collider = true) {
        GameObject* go = Make("Cover");
        go->transform()->SetPosition(at);
        go->AddComponent<SpriteRenderer>()->SetSprite(std::move(picture));
        if (collider) go->AddComponent<PolygonCollider2D>();
        return go->AddComponent<DestructibleSprite>();
    }
    DestructibleSprite* Cover(Vector2 at = {0, 0}, int w = 200, int h = 200) { return Cover(at, Picture(w, h)); }

    BoxCollider2D* Target(Vector2 at, Vector2 size = {0.1f, 0.1f}) {
        GameObject* go = Make("Target");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }

    // The uncovered-target test of the erase levels: nothing overlaps the target.
    static bool Uncovered(const Collider2D& target) {
        Collider2D* results[8];
        return target.OverlapCollider({}, results, 8) == 0;
    }

    // Mask alpha under a world point.
    static int AlphaAt(DestructibleSprite& cover, Vector2 world) {
        Vector2 p = cover.WorldToPixel(world);
        return cover.mask().At(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

    static constexpr float Pi = 3.14159265f;
};

} // namespace eng::test
