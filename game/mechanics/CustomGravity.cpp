/*
 * Replaces the world's gravity on one body with a constant acceleration. Start finds the body,
 * Apply sends the product and keeps it in m_applied, and Update sends it again only when the
 * product differs.
 */
#include "game/mechanics/CustomGravity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

eng::Rigidbody2D* CustomGravity::Body() {
    if (!Rigidbody) Rigidbody = gameObject()->GetComponent<eng::Rigidbody2D>();
    return Rigidbody.Get();
}

void CustomGravity::Start() {
    m_started = true;
    eng::Rigidbody2D* body = Body();
    if (!body) {
        eng::Log::Warning("CustomGravity on '", name(), "' has no rigid body to pull");
        return;
    }
    body->SetGravityScale(0);
    Apply();
}

void CustomGravity::OnEnable() {
    // Needed because OnDisable leaves m_applied as it was, so Update would see no change and the
    // pull would stay off.
    if (m_started) Apply();
}

void CustomGravity::OnDisable() {
    if (eng::Rigidbody2D* body = Rigidbody.Get()) body->SetAcceleration({});
}

void CustomGravity::Update() {
    if (globalGravity * gravityScale != m_applied) Apply();
}

void CustomGravity::Apply() {
    eng::Rigidbody2D* body = Rigidbody.Get();
    if (!body) return;
    m_applied = globalGravity * gravityScale;
    body->SetAcceleration({0, m_applied});
}
