#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

class EngineExtension {
public:
    // Component-wise product.
    static eng::Vector3 Multiply(eng::Vector3 a, eng::Vector3 b);
    // Counter-clockwise by degrees.
    static eng::Vector2 Rotate(eng::Vector2 v, float degrees);
    // The ground-plane part of a 3D vector.
    static eng::Vector2 XZ(eng::Vector3 v);
    static eng::Vector3 UpdateXZ(eng::Vector3 v, float x, float z);
    static eng::Color SetAlpha(eng::Color color, float a);
};
