#pragma once

namespace eng {

// Registers the physics components (Collider2D and its kinds, Rigidbody2D) and the
// RigidbodyType2D names with the type registry, so scenes can author them. Idempotent.
void RegisterPhysicsTypes();

} // namespace eng
