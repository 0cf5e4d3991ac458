#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

class b2Body;

namespace eng {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Moves its object by simulation. Stepped once a frame in the physics phase (before any
// Update) with the frame's game time, in substeps of at most 1/60 s, and written back to
// the transform after the step. Colliders on this object and its descendants (up to the
// next Rigidbody2D below) move with it; dynamic bodies are pushed out of other
// non-trigger colliders by Box2D.
//
// Moving the transform from code teleports the body; its velocity stays. World gravity
// is off in this game (Physics2D::SetGravity), so falling things get their pull from
// `acceleration`, which CustomGravity-like components set.
class Rigidbody2D : public Behaviour {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    // Whole-body mass, whatever the size of its colliders.
    float mass() const { return m_mass; }
    void SetMass(float mass);
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool on);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Added to a dynamic body's motion at every step until changed, whatever its mass.
    Vector2 acceleration() const { return m_acceleration; }
    void SetAcceleration(Vector2 acceleration) { m_acceleration = acceleration; }
    // A force (mass times acceleration) for the next physics step only.
    void AddForce(Vector2 force) { m_pendingForce += force; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Rigidbody2D>& t);

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    float m_mass = 1;
    float m_gravityScale = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    Vector2 m_velocity;
    float m_angularVelocity = 0;
    Vector2 m_acceleration;
    Vector2 m_pendingForce;
};

} // namespace eng
