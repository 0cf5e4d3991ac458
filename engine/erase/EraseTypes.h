#pragma once

namespace eng {

// Registers the erase kit (Brush, DestructibleSprite, StampTool) with the type registry,
// so scenes can author it. Idempotent.
void RegisterEraseTypes();

} // namespace eng
