/*
 * Builds one small object tree and runs a table of component lookups over it: on the object
 * itself, down through its children and up through its parents. A lookup's result is turned into
 * text such as "B1:Circle", so a row can state both which object and which concrete type it
 * expects. The tree is finished before the first row runs, and the lookups leave it unchanged.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

class Shape : public Behaviour {};
class Circle : public Shape {};
class Box : public Shape {};
// Derives from Component directly, so a query for Shape passes it by.
class Marker : public Component {};

std::string Label(const Component* c) {
    // typeid on the dereferenced pointer gives the runtime type, so a Box found through a Shape
    // query is still labelled Box.
    return c ? c->gameObject()->name() + ":" + TypeRegistry::NameOf(typeid(*c)) : "none";
}

template <typename T> std::string Labels(const std::vector<T*>& list) {
    std::string s;
    // Puts a space before each label but the first; an empty list gives an empty string.
    for (auto* c : list) s += (s.empty() ? "" : " ") + Label(c);
    return s;
}

class ComponentQueryTest : public TestWorld {
protected:
    ComponentQueryTest() {
        TypeRegistry::Register<Shape>("Shape");
        TypeRegistry::Register<Circle>("Circle");
        TypeRegistry::Register<Box>("Box");
        TypeRegistry::Register<Marker>("Marker");
    }
};

TEST_F(ComponentQueryTest, LookupsWalkTheTreeInOrderAndSkipInactiveUnlessAsked) {
    // Root [Box]
    //   A (inactive) [Circle]
    //     A1 [Box]
    //   B [Marker]
    //     B1 [Circle, Box]
    GameObject* root = Make("Root");
    GameObject* a = Make("A", root->transform());
    GameObject* a1 = Make("A1", a->transform());
    GameObject* b = Make("B", root->transform());
    GameObject* b1 = Make("B1", b->transform());
    root->AddComponent<Box>();
    a->AddComponent<Circle>();
    a1->AddComponent<Box>();
    b->AddComponent<Marker>();
    Circle* b1Circle = b1->AddComponent<Circle>();
    b1->AddComponent<Box>();
    // Only A's own flag is cleared. A1 stays active in itself but is inactive in the hierarchy, so
    // searches that skip inactive objects pass over both.
    a->SetActive(false);

    struct Row {
        const char* query;
        std::function<std::string()> run;
        const char* expect;
    };
    // For example, the search for a Circle below Root finds none on Root, skips A, finds none on B
    // and ends at B1; with inactive objects included it stops at A. Starting from the inactive A
    // gives "none" although A1 below it has a Box.
    const std::vector<Row> rows{
        {"GetComponent by base type", [&] { return Label(root->GetComponent<Shape>()); }, "Root:Box"},
        {"GetComponent absent", [&] { return Label(root->GetComponent<Circle>()); }, "none"},
        {"GetComponent<Transform>", [&] { return Label(b1->GetComponent<Transform>()); }, "B1:Transform"},
        {"GetComponents in order added", [&] { return Labels(b1->GetComponents<Shape>()); }, "B1:Circle B1:Box"},
        {"GetComponent from a component", [&] { return Label(b1Circle->GetComponent<Box>()); }, "B1:Box"},
        {"InChildren looks at itself first", [&] { return Label(root->GetComponentInChildren<Box>()); }, "Root:Box"},
        {"InChildren skips inactive", [&] { return Label(root->GetComponentInChildren<Circle>()); }, "B1:Circle"},
        {"InChildren with inactive", [&] { return Label(root->GetComponentInChildren<Circle>(true)); }, "A:Circle"},
        {"InChildren of an inactive object", [&] { return Label(a->GetComponentInChildren<Box>()); }, "none"},
        {"InChildren of an inactive object, with inactive", [&] { return Label(a->GetComponentInChildren<Box>(true)); },
         "A1:Box"},
        {"all InChildren, active only", [&] { return Labels(root->GetComponentsInChildren<Shape>()); },
         "Root:Box B1:Circle B1:Box"},
        {"all InChildren, depth first with inactive", [&] { return Labels(root->GetComponentsInChildren<Shape>(true)); },
         "Root:Box A:Circle A1:Box B1:Circle B1:Box"},
        {"InParent walks up", [&] { return Label(b1Circle->GetComponentInParent<Marker>()); }, "B:Marker"},
        {"InParent looks at itself first", [&] { return Label(b1->GetComponentInParent<Shape>()); }, "B1:Circle"},
        {"InParent reaches the root", [&] { return Label(b->GetComponentInParent<Box>()); }, "Root:Box"},
        {"InParent does not look down", [&] { return Label(root->GetComponentInParent<Marker>()); }, "none"},
    };
    for (auto& row : rows) EXPECT_EQ(row.run(), row.expect) << row.query;
}

} // namespace
} // namespace eng::test
