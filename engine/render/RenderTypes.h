#pragma once

namespace eng {

// Registers the render module's components (Camera, SpriteRenderer, LineRenderer,
// TextMesh, ParticleSystem), their enums and structs with the type registry, and the
// sprite loaders with Resources. Idempotent.
void RegisterRenderTypes();

} // namespace eng
