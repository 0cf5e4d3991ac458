/*
 * Checks the transform helpers on small object trees built in a test world: the order in which a
 * subtree is listed, the removal of children, activation, and the setters for single coordinates.
 * Each test builds its own objects, calls the helpers and reads the result back through the
 * engine's transform or component.
 */
#include "game/support/TransformExtension.h"

#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

using TransformExtensionTest = eng::test::TestWorld;

std::vector<std::string> Names(const std::vector<eng::Transform*>& ts) {
    std::vector<std::string> out;
    for (auto* t : ts) out.push_back(t->gameObject()->name());
    return out;
}

TEST_F(TransformExtensionTest, AllChildrenListsTheRootFirstAndTheLastSubtreeBeforeEarlierOnes) {
    auto* root = Make("R");
    auto* a = Make("A", root->transform());
    Make("A1", a->transform());
    Make("B", root->transform());
    // B comes before A although it was added later, and A1 directly follows its own parent.
    EXPECT_EQ(Names(TransformExtension::GetAllChildren(root->transform())), (std::vector<std::string>{"R", "B", "A", "A1"}));
}

TEST_F(TransformExtensionTest, DestroyChildrenKeepsTheNode) {
    auto* root = Make("R");
    // A Ref tests false once its object is destroyed, where a raw pointer would dangle; the frame
    // run after the call lets a deferred destruction finish before the checks.
    eng::Ref<eng::GameObject> a(Make("A", root->transform())), b(Make("B", root->transform()));
    TransformExtension::DestroyChildren(root->transform());
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

// Counts activation callbacks, to see that an unchanged flag changes nothing.
class Toggles : public eng::Behaviour {
public:
    int enabled = 0, disabled = 0;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

TEST_F(TransformExtensionTest, SetObjActiveOnlyActsOnAChange) {
    auto* go = Make("G");
    auto* t = go->AddComponent<Toggles>();
    TransformExtension::SetObjActive(go, true);
    // The one call came from adding the component to an active object, so switching on what is
    // already on added none.
    EXPECT_EQ(t->enabled, 1);
    TransformExtension::SetObjActive(go, false);
    TransformExtension::SetObjActive(go, false);
    EXPECT_EQ(t->disabled, 1);
}

TEST_F(TransformExtensionTest, CoordinateSettersReplaceOrAddOneComponent) {
    auto* parent = Make("P");
    parent->transform()->SetLocalPosition({10, 0, 0});
    auto* t = Make("C", parent->transform())->transform();
    t->SetLocalPosition({1, 2, 3});
    TransformExtension::SetWorldX(t, 0);
    // World x 0 under a parent at x 10 gives local x 0 - 10 = -10, while y and z stay.
    EXPECT_EQ(t->localPosition(), eng::Vector3(-10, 2, 3));
    TransformExtension::SetLocalYOffset(t, 0.5f);
    TransformExtension::SetWorldYOffset(t, 1);
    // 2 + 0.5 + 1 = 3.5; the parent sits at y 0 and adds nothing.
    EXPECT_FLOAT_EQ(t->position().y, 3.5f);
    TransformExtension::SetScaleX(t, -1);
    EXPECT_EQ(t->localScale(), eng::Vector3(-1, 1, 1));
    auto* other = Make("O")->transform();
    other->SetLocalRotation(45);
    TransformExtension::MatchLocal(t, other);
    EXPECT_EQ(t->localPosition(), eng::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(t->localRotation(), 45);
    EXPECT_EQ(t->localScale(), eng::Vector3(1, 1, 1));
}

TEST_F(TransformExtensionTest, AnchoredYIsReplacedOrOffsetAndXStays) {
    auto* rect = Make("Bar")->AddComponent<eng::RectTransform>();
    rect->SetAnchoredPosition({30, 40});
    TransformExtension::SetAnchoredPosY(rect, -5);
    EXPECT_EQ(rect->anchoredPosition(), eng::Vector2(30, -5));
    TransformExtension::SetAnchoredPosYOffset(rect, 12);
    // -5 + 12 = 7.
    EXPECT_EQ(rect->anchoredPosition(), eng::Vector2(30, 7));
}

} // namespace
