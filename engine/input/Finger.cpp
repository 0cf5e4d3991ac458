/*
 * Derives a finger's world points and age on demand from its stored pixels and start time.
 */
#include "engine/input/Finger.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

Vector3 Finger::StartWorld() const { return Input::ScreenToWorld(Vector3(startScreen)); }
Vector3 Finger::LastWorld() const { return Input::ScreenToWorld(Vector3(lastScreen)); }
Vector3 Finger::World() const { return Input::ScreenToWorld(Vector3(screen)); }
// The clock is read only while an engine exists.
float Finger::Age() const { return Engine::Exists() ? Time::unscaledTime() - startTime : 0; }

} // namespace eng
