#pragma once
#include <limits>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/ColliderDistance2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;

// Queries and settings of the running engine's 2D physics world. Every query sees the
// current transforms (no step needed after moving things) and only enabled colliders
// on active objects.
class Physics2D {
public:
    // Off (0, 0) unless set: the game pulls its falling things with an acceleration.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // The nearest collider (smallest z, then the first created) containing the point.
    static Collider2D* OverlapPoint(Vector2 point, const ContactFilter2D& filter = {});
    // Every collider containing the point, nearest first, then in creation order.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, const ContactFilter2D& filter = {});
    static Collider2D* OverlapCircle(Vector2 center, float radius, const ContactFilter2D& filter = {});
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, const ContactFilter2D& filter = {});
    // The first collider along the ray, within `distance`. A ray starting inside a
    // polygon does not hit that polygon.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                const ContactFilter2D& filter = {});
    static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);

    // An ignored pair never collides and never appears in each other's Overlap results.
    // Kept until either collider is destroyed.
    static void IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

    // The collider a press at this world point goes to, for pointer routing (called by
    // the interface module after no interface element took the press). Among the
    // colliders containing the point, triggers included: the one whose object's
    // Renderer draws on top (highest sortingLayer, then highest sortingOrder; 0 and 0
    // without a renderer), then the nearest (smallest world z), then the latest created.
    // Null when no collider is there.
    static Collider2D* TopmostAt(Vector2 world);
};

} // namespace eng
