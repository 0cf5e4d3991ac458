/*
 * Keeps a body's settings in members and passes them on to the Box2D body while one exists.
 * Setters store the value first, so settings made without a body are not lost. Enabling looks up
 * the running engine's world and joins it; disabling and destruction leave it. Mass and body type
 * go through the world, while damping, gravity scale and velocities go straight to Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include <box2d/b2_body.h>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Rigidbody2D::~Rigidbody2D() {
    // Null if the component was never enabled. OnDisable may already have made this call, so
    // Remove must accept a body that has left.
    if (m_world) m_world->Remove(this);
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Base<Behaviour>()
        .Property<RigidbodyType2D>("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property<float>("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property<float>("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property<float>("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag)
        .Property<float>("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag)
        .Property<bool>("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation);
}

void Rigidbody2D::OnEnable() {
    m_world = &Engine::Get().GetSystem<PhysicsWorld>();
    m_world->Add(this);
}

void Rigidbody2D::OnDisable() {
    if (m_world) m_world->Remove(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (m_bodyType == type) return;
    m_bodyType = type;
    // m_world is used unchecked here and in the other setters: a body may exist only once OnEnable
    // has stored the world.
    if (m_body) m_world->BodyTypeChanged(*this);
}

void Rigidbody2D::SetMass(float mass) {
    // A body needs some mass to be moved by forces at all.
    mass = std::max(mass, 1e-4f);
    // Compared after clamping, so setting 0 twice applies 0.0001 once.
    if (m_mass == mass) return;
    m_mass = mass;
    if (m_body) m_world->ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    m_drag = std::max(drag, 0.0f);
    if (m_body) m_body->SetLinearDamping(m_drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
    if (m_body) m_body->SetAngularDamping(m_angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    if (m_freezeRotation == on) return;
    m_freezeRotation = on;
    if (m_body) {
        m_body->SetFixedRotation(on);
        // Box2D's SetFixedRotation recomputes the mass from the fixtures, so the whole-body mass
        // must be applied again after it.
        m_world->ApplyMass(*this);
    }
}

Vector2 Rigidbody2D::velocity() const {
    // While a body exists its own velocity is the answer, since steps change it; m_velocity stands
    // in without one.
    if (!m_body) return m_velocity;
    b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    m_velocity = velocity;
    if (m_body) m_body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * Mathf::Rad2Deg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    // Box2D works in radians: 180 degrees per second is passed on as about 3.14.
    if (m_body) m_body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

} // namespace eng
