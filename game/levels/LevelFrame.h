#pragma once
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "game/core/Level.h"

// A level is authored in its own units around its root, and the game scales and moves that
// root to fit the window. Heights, bounds, radii and goal points set on a story level are in
// the authored units, so its script measures positions in the level's frame: the same
// answer at every window size.
namespace LevelFrame {

inline eng::Vector3 ToLevel(const Level& level, eng::Vector3 world) {
    return level.transform()->InverseTransformPoint(world);
}

inline eng::Vector3 ToWorld(const Level& level, eng::Vector3 local) { return level.transform()->TransformPoint(local); }

// Where an object of the level stands, in the level's units.
inline eng::Vector3 PositionOf(const Level& level, const eng::Transform& t) { return ToLevel(level, t.position()); }

// The distance of two objects in the level's units, in the plane.
inline float Distance2D(const Level& level, const eng::Transform& a, const eng::Transform& b) {
    return eng::Vector2::Distance(PositionOf(level, a).xy(), PositionOf(level, b).xy());
}

} // namespace LevelFrame
