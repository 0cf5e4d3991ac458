#pragma once

namespace eng {

// Lets animation clips drive the interface kit: Image color and sprite, Text color,
// CanvasGroup alpha. Called by the animation module's type registration; lives here
// because the animation module builds on the interface kit, not the other way round.
void RegisterUiAnimProperties();

} // namespace eng
