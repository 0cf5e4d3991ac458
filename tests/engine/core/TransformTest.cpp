/*
 * Checks the transform tree: sibling order, world placement through parents, moving between
 * parents, lookup by relative path, and replacing an object's transform with a derived type. A
 * transform stores its placement relative to its parent, and the world values are worked out from
 * the chain above it. The table tests restart the world for a row, so pointers from an earlier row
 * must not be used again. Roots have an order too, held by the scene instead of a parent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

using TransformTest = TestWorld;

// Adds nothing to Transform; its distinct type is enough to make AddComponent replace the plain
// transform in the last test.
class RectLike : public Transform {};

// Joins the names with single spaces, and an empty list gives an empty string. With one-letter
// names the name at index i therefore starts at character 2 * i.
std::string Names(const std::vector<Transform*>& list) {
    std::string s;
    for (auto* t : list) s += (s.empty() ? "" : " ") + t->gameObject()->name();
    return s;
}

// Keeps the order in which the scene holds its roots, which is the order sibling indices refer to.
std::string RootNames(Scene& scene) {
    std::vector<Transform*> list;
    for (auto* go : scene.roots()) list.push_back(go->transform());
    return Names(list);
}

// The tolerance leaves room for float rounding in rotations, where a sine or cosine of 90 degrees
// need not come out exact.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(TransformTest, SiblingIndexReordersChildrenAndRoots) {
    struct Row {
        const char* move;
        int index;
        const char* order;
    };
    // The index is the place after the move, counted with the moved item taken out: B to 2 leaves
    // A C D and then gives A C B D. Values outside the range are clamped, so -5 means first and 99
    // means last. Moving B to 1, where it already is, changes nothing.
    const std::vector<Row> rows{
        {"C", 0, "C A B D"},  {"A", 3, "B C D A"},  {"B", 2, "A C B D"},
        {"D", -5, "D A B C"}, {"A", 99, "B C D A"}, {"B", 1, "A B C D"},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(std::string(row.move) + " to " + std::to_string(row.index));
        Restart();
        Transform* parent = Make("P")->transform();
        for (const char* n : {"A", "B", "C", "D"}) Make(n, parent);
        parent->Find(row.move)->SetSiblingIndex(row.index);
        EXPECT_EQ(Names(parent->children()), row.order);
        // The stored indices have to agree with the list order for the siblings that were shifted,
        // not just for the one that was moved.
        for (int i = 0; i < parent->childCount(); ++i) EXPECT_EQ(parent->GetChild(i)->GetSiblingIndex(), i);

        // Roots of a scene follow the same rules.
        Restart();
        for (const char* n : {"A", "B", "C", "D"}) Make(n);
        Transform* root = GameObject::Find(row.move)->transform();
        root->SetSiblingIndex(row.index);
        EXPECT_EQ(RootNames(engine->activeScene()), row.order);
        // Turns a character position into an index: in "B C D A" the A stands at 6, so its index
        // is 3.
        EXPECT_EQ(root->GetSiblingIndex(), static_cast<int>(std::string(row.order).find(row.move) / 2));
    }
    // An index past the last child gives null rather than an error.
    EXPECT_EQ(Make("Lone")->transform()->GetChild(0), nullptr);
}

TEST_F(TransformTest, WorldPlacementComposesTheParentChain) {
    struct Row {
        const char* name;
        Vector3 parentPos;
        float parentRot;
        Vector3 parentScale;
        Vector3 childLocal;
        float childRot;
        Vector3 childScale;
        Vector3 world;
        float worldRot;
        Vector3 lossy;
    };
    // The parent's scale applies first, then its rotation, then its position. In "rotated and
    // scaled" the local (1, 0) becomes (2, 0), turns by 90 to (0, 2) and moves by (1, 1) to (1,
    // 3). Rotations add up and scales multiply per axis, as in 2 * 0.5 = 1 and 3 * 2 = 6 for
    // "scaled parent".
    const std::vector<Row> rows{
        {"translation only", {1, 2, 0}, 0, {1, 1, 1}, {3, 4, 0}, 0, {1, 1, 1}, {4, 6, 0}, 0, {1, 1, 1}},
        {"rotated parent", {1, 0, 0}, 90, {1, 1, 1}, {2, 0, 0}, 10, {1, 1, 1}, {1, 2, 0}, 100, {1, 1, 1}},
        {"scaled parent", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, 0, {0.5f, 2, 1}, {2, 3, 0}, 0, {1, 6, 1}},
        {"rotated and scaled", {1, 1, 0}, 90, {2, 2, 1}, {1, 0, 0}, 0, {1, 1, 1}, {1, 3, 0}, 90, {2, 2, 1}},
        {"mirrored parent", {0, 0, 0}, 0, {-1, 1, 1}, {2, 1, 0}, 0, {1, 1, 1}, {-2, 1, 0}, 0, {-1, 1, 1}},
        {"depth follows z scale", {0, 0, 5}, 0, {1, 1, 2}, {0, 0, 1}, 0, {1, 1, 1}, {0, 0, 7}, 0, {1, 1, 2}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Transform* parent = Make("P")->transform();
        parent->SetLocalPosition(row.parentPos);
        parent->SetLocalRotation(row.parentRot);
        parent->SetLocalScale(row.parentScale);
        Transform* child = Make("C", parent)->transform();
        child->SetLocalPosition(row.childLocal);
        child->SetLocalRotation(row.childRot);
        child->SetLocalScale(row.childScale);

        ExpectNear(child->position(), row.world, "position");
        EXPECT_NEAR(child->rotation(), row.worldRot, 1e-4f);
        ExpectNear(child->lossyScale(), row.lossy, "lossyScale");
        ExpectNear(parent->TransformPoint(row.childLocal), row.world, "TransformPoint");
        // The way back must undo the three steps in reverse order, also with uneven or negative
        // scales.
        ExpectNear(parent->InverseTransformPoint(row.world), row.childLocal, "InverseTransformPoint");

        // Setting the world placement writes the local one that yields it.
        const Vector3 target{-3, 0.5f, row.world.z};
        child->SetPosition(target);
        ExpectNear(child->position(), target, "SetPosition");
        ExpectNear(child->localPosition(), parent->InverseTransformPoint(target), "local after SetPosition");
        child->SetRotation(45);
        EXPECT_NEAR(child->rotation(), 45, 1e-4f);
        // Only the parent's share is taken off: under a parent at 90 the local rotation becomes
        // -45.
        EXPECT_NEAR(child->localRotation(), 45 - row.parentRot, 1e-4f);
    }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    struct Row {
        const char* name;
        bool worldPositionStays;
        Vector3 position;
        float rotation;
        Vector3 scale;
    };
    // The child starts at world (3, 1) with rotation 30 and scale 2 at the root; the new
    // parent sits at (1, 1), rotated 90 and scaled 2.
    const std::vector<Row> rows{
        {"world placement stays", true, {3, 1, 0}, 30, {2, 2, 1}},
        {"local placement stays", false, {-1, 7, 0}, 120, {4, 4, 1}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        Transform* parent = Make("P")->transform();
        parent->SetLocalPosition({1, 1, 0});
        parent->SetLocalRotation(90);
        parent->SetLocalScale({2, 2, 1});
        Transform* child = Make("C")->transform();
        child->SetLocalPosition({3, 1, 0});
        child->SetLocalRotation(30);
        child->SetLocalScale({2, 2, 1});

        // Keeping the world placement rewrites the local one, here to (0, -1), rotation -60 and
        // scale 1. Keeping the local placement moves the child: (3, 1) doubles to (6, 2), turns by
        // 90 to (-2, 6) and lands at (-1, 7), with rotation 30 + 90 and scale 2 * 2.
        child->SetParent(parent, row.worldPositionStays);
        ASSERT_EQ(child->parent(), parent);
        // A transform that gains a parent must leave the scene's root list, or it would be listed
        // twice.
        EXPECT_EQ(RootNames(engine->activeScene()), "P");
        ExpectNear(child->position(), row.position, "position");
        EXPECT_NEAR(child->rotation(), row.rotation, 1e-4f);
        ExpectNear(child->lossyScale(), row.scale, "scale");

        // Back to the root keeps the world placement and puts it last among the roots.
        child->SetParent(nullptr);
        EXPECT_EQ(child->parent(), nullptr);
        EXPECT_EQ(RootNames(engine->activeScene()), "P C");
        ExpectNear(child->position(), row.position, "position at the root");
        EXPECT_NEAR(child->rotation(), row.rotation, 1e-4f);
    }
}

TEST_F(TransformTest, FindPathIsChildOfAndRefusedCycles) {
    Transform* root = Make("Root")->transform();
    Transform* a = Make("A", root)->transform();
    Transform* a1 = Make("A1", a)->transform();
    Transform* b = Make("B", root)->transform();
    Transform* twin = Make("A1", b)->transform();
    // Unlike GameObject::Find, the lookup on a transform also sees inactive objects, so "A" and
    // "A/A1" must still be found.
    a->gameObject()->SetActive(false);

    struct FindRow {
        const char* path;
        Transform* expect;
    };
    // Paths start at the children of the transform asked. "A1" alone fails because the search does
    // not go deeper by itself, and "Root" fails because the transform's own name is not part of
    // the path; an empty path gives the transform itself.
    const std::vector<FindRow> finds{
        {"A", a}, {"A/A1", a1}, {"B/A1", twin}, {"", root}, {"A1", nullptr}, {"A/Nope", nullptr}, {"Root", nullptr},
    };
    for (auto& f : finds) EXPECT_EQ(root->Find(f.path), f.expect) << "Find(\"" << f.path << "\")";
    EXPECT_EQ(a1->Path(), "Root/A/A1");
    EXPECT_EQ(root->Path(), "Root");
    EXPECT_EQ(a1->root(), root);

    struct ChildRow {
        Transform* t;
        const Transform* of;
        bool expect;
    };
    // A transform counts as a child of itself, and null is nobody's parent. The twin shares its
    // name with a1 but hangs under b, so identity decides and not the name.
    const std::vector<ChildRow> childOf{
        {a1, a, true}, {a1, root, true}, {a1, a1, true}, {a, a1, false}, {twin, a, false}, {b, nullptr, false},
    };
    for (auto& c : childOf)
        EXPECT_EQ(c.t->IsChildOf(c.of), c.expect) << c.t->Path() << " under " << (c.of ? c.of->Path() : "null");

    struct CycleRow {
        Transform* mover;
        Transform* newParent;
    };
    // Putting a transform under itself or a descendant would close a loop and cut the branch off
    // from the scene. The request is ignored: the old parent stays, and the child lists checked
    // afterwards are unchanged.
    for (auto& c : std::vector<CycleRow>{{root, root}, {root, a}, {root, a1}, {a, a}, {a, a1}}) {
        Transform* before = c.mover->parent();
        c.mover->SetParent(c.newParent);
        EXPECT_EQ(c.mover->parent(), before) << c.mover->Path() << " under " << c.newParent->Path();
    }
    EXPECT_EQ(Names(root->children()), "A B");
    EXPECT_EQ(Names(a->children()), "A1");
}

TEST_F(TransformTest, DerivedTransformTakesTheOldOnesPlace) {
    Transform* parent = Make("P")->transform();
    parent->SetLocalPosition({10, 0, 0});
    Make("First", parent);
    GameObject* go = Make("X", parent);
    Make("Last", parent);
    Transform* kid = Make("Kid", go->transform())->transform();
    go->transform()->SetLocalPosition({1, 2, 3});
    go->transform()->SetLocalRotation(30);
    go->transform()->SetLocalScale({2, 2, 1});
    kid->SetLocalPosition({1, 0, 0});
    // The kid's local (1, 0, 0) doubles to (2, 0, 0), turns by 30 to about (1.73, 1, 0) and, with
    // (1, 2, 3) and the parent's (10, 0, 0) added, ends near (12.73, 3, 3).
    const Vector3 kidWorld = kid->position();
    Ref<Transform> old(go->transform());

    // The object has one transform at a time, so adding a derived one destroys the old one and
    // hands over its parent, sibling place, children and local values. Raw pointers to the old
    // transform are dead from here on; the Ref notices and turns empty.
    auto* rect = go->AddComponent<RectLike>();
    EXPECT_FALSE(old);
    EXPECT_EQ(go->transform(), rect);
    EXPECT_EQ(go->GetComponent<Transform>(), rect);
    // Shows a replacement and not an addition: a single component is left.
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(rect->parent(), parent);
    EXPECT_EQ(Names(parent->children()), "First X Last");
    EXPECT_EQ(rect->GetSiblingIndex(), 1);
    EXPECT_EQ(kid->parent(), rect);
    EXPECT_EQ(Names(rect->children()), "Kid");
    EXPECT_EQ(rect->localPosition(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(rect->localRotation(), 30);
    EXPECT_EQ(rect->localScale(), Vector3(2, 2, 1));
    ExpectNear(kid->position(), kidWorld, "child keeps its world position");
    // The kid's way up must lead through the new transform, where the derived type can be found.
    EXPECT_EQ(kid->gameObject()->GetComponentInParent<RectLike>(), rect);
}

} // namespace
} // namespace eng::test
