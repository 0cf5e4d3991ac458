/*
 * A static front for the current PhysicsWorld: calls are passed on to it, and the single-result
 * overlap queries take the first entry of the matching list query. TopmostAt adds its own ranking,
 * combining the draw order of an object's renderers with depth and creation order.
 */
#include "engine/physics/Physics2D.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// Draw order of the object's topmost enabled renderer.
std::pair<int, int> SortingOf(const GameObject& go) {
    std::pair<int, int> best{0, 0};
    // Needed because {0, 0} is also a real key: a lone renderer on layer -1 must give -1, though
    // it compares below the starting value.
    bool found = false;
    for (auto& c : go.components()) {
        auto* r = dynamic_cast<const Renderer*>(c.get());
        if (!r || !r->enabled()) continue;
        std::pair<int, int> key{r->sortingLayer(), r->sortingOrder()};
        if (!found || key > best) best = key;
        found = true;
    }
    return best;
}

} // namespace

Vector2 Physics2D::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld::Current().SetGravity(gravity); }

Collider2D* Physics2D::OverlapPoint(Vector2 point, const ContactFilter2D& filter) {
    auto all = OverlapPointAll(point, filter);
    // The world sorts the list nearest first, so the front entry is the answer.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, const ContactFilter2D& filter) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Current().CollidersAt(point, filter, out);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, const ContactFilter2D& filter) {
    auto all = OverlapCircleAll(center, radius, filter);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, const ContactFilter2D& filter) {
    std::vector<Collider2D*> out;
    PhysicsWorld::Current().CollidersInCircle(center, radius, filter, out);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter) {
    return PhysicsWorld::Current().Raycast(origin, direction, distance, filter);
}

ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) { return a.Distance(b); }

void Physics2D::IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore) {
    // A missing collider makes the call do nothing; the query below answers false in the same
    // case.
    if (!a || !b) return;
    PhysicsWorld::Current().SetIgnored(*a, *b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    return a && b && PhysicsWorld::Current().IsIgnored(*a, *b);
}

Collider2D* Physics2D::TopmostAt(Vector2 world) {
    std::vector<Collider2D*> under;
    PhysicsWorld::Current().CollidersAt(world, {}, under);
    Collider2D* top = nullptr;
    std::tuple<int, int, float, uint64_t> topKey;
    for (Collider2D* c : under) {
        auto [layer, order] = SortingOf(*c->gameObject());
        // Larger wins on every part: the z is negated so that the nearest wins.
        std::tuple<int, int, float, uint64_t> key{layer, order, -c->transform()->position().z, c->InstanceId()};
        // The first collider is taken whatever its key, since a negative layer or a positive z
        // could not beat the zeroed topKey. After that the tuple compares part by part: with equal
        // sorting, z = 2 gives -2 and beats z = 5, which gives -5.
        if (!top || key > topKey) {
            top = c;
            topKey = key;
        }
    }
    return top;
}

} // namespace eng
