#pragma once

namespace eng {

// Registers the audio components with the type registry and the clip loader with
// Resources. Idempotent; the app and the test fixtures call it once.
void RegisterAudioTypes();

} // namespace eng
