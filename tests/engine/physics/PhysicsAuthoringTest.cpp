/*
 * Builds physics objects from JSON and by copying, then checks that the settings reached both the
 * components and the shapes that queries see. Load reads a scene object, finishes the reader and
 * activates the result, so the tests can query it at once without running a frame. A body type
 * with no known name has to surface as a LoadError from that same path.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectReader.h"
#include "engine/core/ConstructionScope.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/LoadError.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace eng::test {
namespace {

class PhysicsAuthoringTest : public PhysicsTestWorld {
protected:
    // Build comes first, then Finish, and activation last, so the object does not go live before
    // reading has ended. An exception from the reader leaves it unactivated.
    GameObject* Load(const char* json) {
        ObjectReader reader("test.json");
        GameObject* go = reader.Build(Json::parse(json), nullptr);
        reader.Finish();
        ConstructionScope::Activate(go);
        return go;
    }
};

TEST_F(PhysicsAuthoringTest, ScenesSetCollidersAndBodiesByFieldName) {
    GameObject* go = Load(R"({"name": "Crate", "position": [1, 0, 0], "components": [
        {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": true},
        {"type": "CircleCollider2D", "radius": 0.25, "enabled": false},
        {"type": "PolygonCollider2D", "paths": [[[0, 2], [1, 2], [1, 3]], [[0, -3], [1, -3], [0, -2]]]},
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "mass": 4, "freezeRotation": true}]})");
    auto* box = go->GetComponent<BoxCollider2D>();
    auto* circle = go->GetComponent<CircleCollider2D>();
    auto* poly = go->GetComponent<PolygonCollider2D>();
    auto* rb = go->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(box && circle && poly && rb);
    EXPECT_EQ(box->size(), Vector2(2, 1));
    EXPECT_TRUE(box->isTrigger());
    // The object stands at x 1 and the offset adds 0.5, so the 2 wide box spans x 0.5..2.5: 2.4 is
    // inside and 0.4 is just outside.
    EXPECT_TRUE(box->OverlapPoint({2.4f, 0})) << "offset and size reached the shape";
    EXPECT_FALSE(box->OverlapPoint({0.4f, 0}));
    EXPECT_FALSE(circle->enabled());
    EXPECT_EQ(poly->pathCount(), 2);
    EXPECT_TRUE(poly->OverlapPoint({1.2f, 2.1f}));
    EXPECT_TRUE(poly->OverlapPoint({1.2f, -2.9f}));
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->mass(), 4);
    EXPECT_TRUE(rb->freezeRotation());
    // The body comes after the colliders in the JSON, yet the box is still attached to it.
    EXPECT_EQ(box->attachedRigidbody(), rb);
}

TEST_F(PhysicsAuthoringTest, CopiesCarryTheirShapeAndBody) {
    PolygonCollider2D* poly = Polygon({0, 0}, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    poly->SetOffset({0, 1});
    poly->SetIsTrigger(true);
    auto* rb = poly->gameObject()->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Static);
    rb->SetGravityScale(0.5f);

    PolygonCollider2D* copy = Instantiate(poly);
    // The offset lifts the L by 1, so its notch lies at x 1..2, y 2..3. Moved to x 10, the copy
    // has its upper arm at (10.5, 2.5) and its notch at (11.5, 2.5).
    copy->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(copy->paths(), poly->paths());
    EXPECT_EQ(copy->offset(), Vector2(0, 1));
    EXPECT_TRUE(copy->isTrigger());
    auto* copyBody = copy->GetComponent<Rigidbody2D>();
    EXPECT_EQ(copyBody->bodyType(), RigidbodyType2D::Static);
    EXPECT_EQ(copyBody->gravityScale(), 0.5f);
    EXPECT_TRUE(copy->OverlapPoint({10.5f, 2.5f}));
    EXPECT_FALSE(copy->OverlapPoint({11.5f, 2.5f})) << "the notch came along";
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 2.5f})) << "the original stays where it was";
}

TEST_F(PhysicsAuthoringTest, UnknownBodyTypeIsALoadError) {
    EXPECT_THROW(Load(R"({"name": "Bad", "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]})"), LoadError);
}

} // namespace
} // namespace eng::test
