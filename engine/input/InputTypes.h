#pragma once

namespace eng {

// Registers the input module's scene components with the type registry. Idempotent.
void RegisterInputTypes();

} // namespace eng
