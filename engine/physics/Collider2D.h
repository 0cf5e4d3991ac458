#pragma once
#include <span>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/ColliderDistance2D.h"
#include "engine/physics/ColliderPiece.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Rect.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders (box, circle, polygon). While enabled on an active object a
// collider is a set of Box2D fixtures in the engine's physics world: on a static body of
// its own, or on the body of the nearest enabled Rigidbody2D on its object or above.
//
// Queries always see the current transforms: before answering, the world brings every
// body in line with the world transform of its object (position, rotation, scale, even a
// skewing parent) when any transform changed since the last query, and rebuilds the
// fixtures of colliders whose shape changed. No physics step is needed in between.
//
// A disabled collider, or one on an inactive object, has no fixtures: it never reports
// an overlap, is never found by a query and takes part in no collision.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    // Triggers are found by queries but do not push rigid bodies.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool on);
    // Centre of the shape in the object's local space.
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);

    // The body this collider moves with; null when it stands alone.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape; empty at (0, 0) when the collider is disabled.
    Rect bounds() const;

    bool OverlapPoint(Vector2 world) const;
    // Geometric distance to another collider (pairs set to ignore each other are still
    // measured: it is a measurement, not a collision).
    ColliderDistance2D Distance(const Collider2D& other) const;
    // The other colliders overlapping this one that pass the filter, in creation order.
    // Left out: this collider, colliders on the same rigid body, pairs set to ignore
    // each other. Clears `results` first; returns the count.
    int Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;
    // The same into a caller's fixed buffer, so that a query made on every release
    // allocates nothing: at most results.size() are written and the count written is
    // returned (the first ones in creation order when more overlap).
    int OverlapCollider(const ContactFilter2D& filter, std::span<Collider2D*> results) const;
    int OverlapCollider(const ContactFilter2D& filter, Collider2D* results[], int size) const;

    // Join and leave the physics world; a kind that overrides them calls these.
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Collider2D>& t);

protected:
    // Makes the world rebuild this collider's fixtures before the next query or step.
    void MarkShapeDirty();
    // Called by the world before it builds the fixtures of a dirty collider; kinds with
    // lazily made shapes make them here.
    virtual void PrepareShape() {}
    // Appends the convex pieces of the shape; `toBody` maps the object's local space
    // into the frame of the body that carries the fixtures.
    virtual void BuildPieces(const Affine2& toBody, std::vector<ColliderPiece>& out) = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_world = nullptr;
    b2Body* m_ownBody = nullptr;
    Rigidbody2D* m_attached = nullptr;
    std::vector<b2Fixture*> m_fixtures;
    Affine2 m_toBody;
    bool m_shapeDirty = true;
    bool m_isTrigger = false;
    Vector2 m_offset;
};

} // namespace eng
