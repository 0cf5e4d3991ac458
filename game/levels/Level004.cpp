#include "game/levels/Level004.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/levels/WinAtOnce.h"

namespace {

// A ball's radius in world units: its circle's radius times its object's x scale as the
// world sees it, so a level fitted to the window merges as it was authored.
float WorldRadius(const eng::CircleCollider2D& c) { return c.radius() * std::fabs(c.transform()->lossyScale().x); }

} // namespace

void Level004::OnClick(eng::Ref<eng::Transform> t) {
    if (SnowBallCount > 1 || !t) ShowWrongTip();
    else WinAtOnce(*this, t->position());
}

void Level004::OnDrop(eng::Ref<eng::Transform> t) {
    auto* c = t ? t->gameObject()->GetComponent<eng::CircleCollider2D>() : nullptr;
    if (!c) return;
    float r = WorldRadius(*c);
    for (eng::CircleCollider2D* other : gameObject()->GetComponentsInChildren<eng::CircleCollider2D>()) {
        if (other == c) continue;
        float r2 = WorldRadius(*other);
        if (eng::Vector2::Distance(t->position().xy(), other->transform()->position().xy()) >= r + r2) continue;
        // The merged ball has the area of both: pi R^2 = pi r^2 + pi r2^2.
        float merged = std::sqrt(r * r + r2 * r2);
        float grow = r > 0 ? merged / r : 1;
        float scale = t->localScale().x * grow;
        t->SetLocalScale({scale, scale, scale});
        // Out of the picture at once: the object itself goes at the end of the frame.
        other->gameObject()->SetActive(false);
        eng::Destroy(other->gameObject());
        --SnowBallCount;
        return;
    }
}
