#pragma once

namespace eng {

// Registers the object model's own types (GameObject, Transform, Behaviour) with the
// type registry. Idempotent.
void RegisterCoreTypes();

} // namespace eng
