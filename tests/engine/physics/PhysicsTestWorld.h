/*
 * Gives physics tests a world in which a placed collider takes one call. The shorthands go through
 * Place for the object, add the collider and then set its shape, and they return the collider so
 * that a test can go on to its transform or game object.
 */
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

// A test world with the physics types registered and shorthands for placed colliders.
class PhysicsTestWorld : public TestWorld {
protected:
    PhysicsTestWorld() { RegisterPhysicsTypes(); }

    // The position is local: under a parent it counts from the parent, so a box placed at (2, 0)
    // below a body moves and turns with that body.
    GameObject* Place(const char* name, Vector2 position, Transform* parent = nullptr) {
        GameObject* go = Make(name, parent);
        go->transform()->SetLocalPosition(position);
        return go;
    }
    BoxCollider2D* Box(Vector2 position, Vector2 size = {1, 1}, Transform* parent = nullptr) {
        auto* box = Place("Box", position, parent)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    CircleCollider2D* Circle(Vector2 position, float radius, Transform* parent = nullptr) {
        auto* circle = Place("Circle", position, parent)->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        return circle;
    }
    PolygonCollider2D* Polygon(Vector2 position, std::vector<Vector2> path, Transform* parent = nullptr) {
        auto* polygon = Place("Polygon", position, parent)->AddComponent<PolygonCollider2D>();
        polygon->SetPath(0, std::move(path));
        return polygon;
    }
};

} // namespace eng::test
