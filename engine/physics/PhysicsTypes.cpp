/*
 * Registers the physics component classes and the body type names under fixed strings, after the
 * core types.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

void RegisterPhysicsTypes() {
    RegisterCoreTypes();
    EnumTable<RigidbodyType2D>::Set({{"Dynamic", RigidbodyType2D::Dynamic},
                                     {"Kinematic", RigidbodyType2D::Kinematic},
                                     {"Static", RigidbodyType2D::Static}});
    // These strings are separate from the C++ identifiers: renaming a class leaves its registered
    // name unchanged until the literal is edited too, and the same holds for the enum names above.
    TypeRegistry::Register<Collider2D>("Collider2D");
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D");
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D");
    TypeRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    TypeRegistry::Register<Rigidbody2D>("Rigidbody2D");
}

} // namespace eng
