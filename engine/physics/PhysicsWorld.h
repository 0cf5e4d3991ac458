#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/physics/ColliderDistance2D.h"
#include "engine/physics/ColliderPiece.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Rect.h"

namespace eng {

class Collider2D;
class Engine;
class Rigidbody2D;

// The Box2D world of one engine, made on first use through Engine::GetSystem (by the
// first collider or rigid body that is enabled, or the first Physics2D call) and gone
// with its engine, after the engine's scenes: every test's fresh engine gets a fresh
// world. It adds one Physics frame hook that steps the rigid bodies.
//
// Colliders and rigid bodies join in OnEnable and leave in OnDisable or their
// destructor, so the lists here hold only live, enabled components. Box2D is never
// touched while it steps: the step runs no game code, and joining or leaving happens in
// lifecycle calls outside it.
class PhysicsWorld : private b2ContactFilter {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world.
    static PhysicsWorld& Current();

    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    // Some collider's shape or some body's attachment changed.
    void MarkDirty() { m_dirty = true; }

    // Brings bodies and fixtures in line with the transforms and collider settings; a
    // no-op when nothing changed since the last time. Every query runs it first, and it
    // runs the lazy rebuilds of dirty colliders.
    void Sync();
    // Advances the rigid bodies by dt seconds and writes their placement back.
    void Step(float dt);

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    void SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    // Drops the ignored pairs of a collider that is going away.
    void Forget(const Collider2D& collider);

    bool OverlapPoint(const Collider2D& collider, Vector2 point);
    ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
    // Appends to `out`; see Collider2D::Overlap for who is left out.
    void Overlapping(const Collider2D& collider, const ContactFilter2D& filter, std::vector<Collider2D*>& out);
    int Overlapping(const Collider2D& collider, const ContactFilter2D& filter, std::span<Collider2D*> out);
    // Colliders containing the point / touching the circle, nearest (smallest z) first,
    // then in creation order. Replace the contents of `out`.
    void CollidersAt(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& out);
    void CollidersInCircle(Vector2 center, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& out);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, const ContactFilter2D& filter);
    Rect Bounds(const Collider2D& collider);

    // Called by Rigidbody2D when its settings change.
    void ApplyMass(Rigidbody2D& body);
    void BodyTypeChanged(Rigidbody2D& body);

private:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    Rigidbody2D* FindBody(const Collider2D& collider) const;
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void BuildFixtures(Collider2D& collider, b2Body* body);
    void DropFixtures(Collider2D& collider);
    void DropOwnBody(Collider2D& collider);
    static void WakeTouching(b2Body* body);
    void WriteBack(Rigidbody2D& body);
    // Fills m_found with the distinct colliders whose fixtures' boxes meet the box, in
    // creation order.
    void Candidates(const b2AABB& box);
    bool AnyOverlap(const Collider2D& a, const Collider2D& b) const;
    void SortNearestFirst(std::vector<Collider2D*>& list);
    void CollectOverlapping(const Collider2D& collider, const ContactFilter2D& filter);

    Engine& m_engine;
    int m_hook;
    std::unique_ptr<b2World> m_world;
    std::vector<Collider2D*> m_colliders;
    std::vector<Rigidbody2D*> m_bodies;
    std::set<std::pair<uint64_t, uint64_t>> m_ignored;
    uint64_t m_seenChanges = 0;
    bool m_dirty = true;
    bool m_syncing = false;
    // Scratch lists kept between calls so that queries made often allocate nothing.
    std::vector<Collider2D*> m_found;
    std::vector<Ref<Collider2D>> m_prepare;
    std::vector<ColliderPiece> m_pieces;
    std::vector<std::pair<float, Collider2D*>> m_ranked;
};

} // namespace eng
