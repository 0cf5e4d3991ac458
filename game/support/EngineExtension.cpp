#include "game/support/EngineExtension.h"

#include <cmath>

#include "engine/core/Mathf.h"

eng::Vector3 EngineExtension::Multiply(eng::Vector3 a, eng::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

eng::Vector2 EngineExtension::Rotate(eng::Vector2 v, float degrees) {
    float r = degrees * eng::Mathf::Deg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

eng::Vector2 EngineExtension::XZ(eng::Vector3 v) { return {v.x, v.z}; }

eng::Vector3 EngineExtension::UpdateXZ(eng::Vector3 v, float x, float z) { return {x, v.y, z}; }

eng::Color EngineExtension::SetAlpha(eng::Color color, float a) { return {color.r, color.g, color.b, a}; }
