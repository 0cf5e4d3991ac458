#pragma once

namespace eng {

// Registers the animation components, their asset loaders and the animatable
// properties of the render and interface components. Idempotent.
void RegisterAnimTypes();

} // namespace eng
