/*
 * Float vectors for 2D and 3D arithmetic, passed and returned by value. The binary operators build
 * a new vector, while the compound ones change the left side in place and return it for chaining.
 * Distance and Lerp are composed from those operators. A Vector2 turns into a Vector3 implicitly,
 * but the way back is an explicit xy().
 */
#pragma once
#include <cmath>

namespace eng {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact float comparison without a tolerance, so equal-looking results of different
    // calculations may differ.
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared limit: (3, 4) gives 25, tested against 5
    // * 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    // A length of 1e-6 or less gives the zero vector instead of a division by almost nothing, so
    // callers must expect a result without direction.
    Vector2 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vector2{}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // t is not clamped: from x 0 to x 10, t = 1.5 gives 15.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 fits wherever a Vector3 is taken, with z 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // z counts towards the length: (3, 4, 12) is divided by 13, leaving an xy part shorter than 1.
    Vector3 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vector3{}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};
// The member operator needs the vector on the left; this one accepts the scalar first.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

} // namespace eng
