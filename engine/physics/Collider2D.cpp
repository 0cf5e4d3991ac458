/*
 * Connects a collider to the physics world and forwards its queries there. OnEnable fetches the
 * world and joins it; while m_world is null, queries return empty results. Setters only mark the
 * shape dirty, leaving the rebuild to the world, so several changes in a row cost one rebuild.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider2D::~Collider2D() {
    if (m_world) m_world->Remove(this);
    // Forget is reached through the engine because m_world may be null here, and the Exists check
    // covers a collider destroyed when no engine is left.
    if (Engine::Exists())
        if (auto* world = Engine::Get().FindSystem<PhysicsWorld>()) world->Forget(*this);
}

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Base<Behaviour>()
        .Property<bool>("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .Property<Vector2>("offset", &Collider2D::offset, &Collider2D::SetOffset);
}

void Collider2D::SetIsTrigger(bool on) {
    if (m_isTrigger == on) return;
    m_isTrigger = on;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (m_offset == offset) return;
    m_offset = offset;
    MarkShapeDirty();
}

void Collider2D::MarkShapeDirty() {
    // The flag is set even without a world, so a change made before joining is not lost.
    m_shapeDirty = true;
    if (m_world) m_world->MarkDirty();
}

void Collider2D::OnEnable() {
    m_world = &Engine::Get().GetSystem<PhysicsWorld>();
    m_world->Add(this);
}

void Collider2D::OnDisable() {
    if (m_world) m_world->Remove(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!m_world) return nullptr;
    // The attached body is the world's to assign, so it must sync before the pointer is read.
    m_world->Sync();
    return m_attached;
}

Rect Collider2D::bounds() const { return m_world ? m_world->Bounds(*this) : Rect{}; }

bool Collider2D::OverlapPoint(Vector2 world) const { return m_world && m_world->OverlapPoint(*this, world); }

ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
    if (!m_world || !other.m_world) return {};
    return m_world->Distance(*this, other);
}

int Collider2D::Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
    results.clear();
    if (m_world) m_world->Overlapping(*this, filter, results);
    return static_cast<int>(results.size());
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::span<Collider2D*> results) const {
    if (!m_world || results.empty()) return 0;
    return m_world->Overlapping(*this, filter, results);
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, Collider2D* results[], int size) const {
    // Rejects a negative size before the cast to size_t would turn it into a huge one.
    if (!results || size <= 0) return 0;
    return OverlapCollider(filter, std::span<Collider2D*>(results, static_cast<size_t>(size)));
}

} // namespace eng
