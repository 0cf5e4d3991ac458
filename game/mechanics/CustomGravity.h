#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeRegistry.h"

// Pulls one rigid body down with a gravity of its own instead of the world's: from Start
// the body's gravity scale is 0 and it is given a steady acceleration of
// globalGravity x gravityScale along the world's up axis, which the physics adds at every
// step. Disabling the component takes the pull away again.
class CustomGravity : public eng::Behaviour {
public:
    // The body pulled; the one on this object when left empty.
    eng::Ref<eng::Rigidbody2D> Rigidbody;
    float gravityScale = 1;
    float globalGravity = -9.81f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows a gravityScale changed while the level runs.
    void Update() override;

    static void Describe(eng::TypeBuilder<CustomGravity>& t) {
        t.Base<eng::Behaviour>()
            .Field("Rigidbody", &CustomGravity::Rigidbody)
            .Field("gravityScale", &CustomGravity::gravityScale)
            .Field("globalGravity", &CustomGravity::globalGravity);
    }

private:
    eng::Rigidbody2D* Body();
    void Apply();

    bool m_started = false;
    float m_applied = 0;
};
