#pragma once
#include "engine/core/Vector.h"

// Where the primary pointer is (or was last), for the drawing and erasing levels.

// Through the game camera of the level host (the main camera when the host has none), at
// depth 0.
eng::Vector3 FingerWorldPoint();

// In reference pixels: screen pixels scaled as if the screen were 720 pixels wide, the
// same factor on both axes, so stroke lengths read the same on every phone.
eng::Vector2 FingerReferencePixels();
