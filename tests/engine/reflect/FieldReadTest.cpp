/*
 * Feeds JSON through the reflected field readers and writers, checking the values, a round trip
 * and the error texts. FieldProbe and Inner describe their members to TypeRegistry under JSON
 * names, and the fixture registers them and builds a small tree for references to point into. Read
 * uses TreeReadContext, which fills the fields first and resolves references afterwards; WriteAll
 * goes the other way through TreeWriteContext. Both start from the top of the probe's own tree, so
 * JSON written from one tree can be loaded into another of the same shape.
 */
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/reflect/TreeReadContext.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

// The order matters as well as the names: the JSON number 1 has to read as Run.
enum class Gait { Idle, Run, Jump };

// Nested value type that is not a component. Its Anchor shows that references are also resolved
// inside a nested object and inside list elements.
struct Inner {
    float Speed = 0;
    std::string Name;
    std::vector<int> Ids;
    Ref<Transform> Anchor;
    static void Describe(TypeBuilder<Inner>& t) {
        t.Field("Speed", &Inner::Speed).Field("Name", &Inner::Name).Field("Ids", &Inner::Ids).Field("Anchor", &Inner::Anchor);
    }
};

// Holds a member for each kind of value the tests read. A new member needs a line in Describe too,
// or its key fails with "no field".
class FieldProbe : public Behaviour {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0;
    std::string Label;
    Gait Mode = Gait::Idle;
    Vector2 Pos;
    Vector3 Pos3;
    Color Tint;
    std::array<int, 3> Triple{};
    std::array<Vector2, 2> Corners{};
    // Braces make this one element of value 9, not nine elements. Starting non-empty shows that
    // reading replaces the list: [0.5, 1] must leave two elements and [] none.
    std::vector<float> Weights{9};
    // std::vector<bool> packs its elements and hands out proxies instead of bool&, so it cannot be
    // read element by element like the other vectors.
    std::vector<bool> Flags;
    std::vector<Ref<Transform>> Path;
    Ref<Transform> Target;
    Ref<FieldProbe> Peer;
    Ref<GameObject> Holder;
    // Described as "Inner", so JSON keys and error paths use that name and not In.
    Inner In;
    std::vector<Inner> Items;
    Event<int> OnHit;
    Variant Any;
    // Empty on purpose: OnHit bindings only need a method of this name to bind to.
    void Hit(int) {}

    static void Describe(TypeBuilder<FieldProbe>& t) {
        // The strings are the JSON keys and also appear in error paths such as FieldProbe.Count.
        // The "enabled" key used by the tests is not listed here; it comes in through the base
        // type.
        t.Base<Behaviour>()
            .Field("Flag", &FieldProbe::Flag)
            .Field("Count", &FieldProbe::Count)
            .Field("Speed", &FieldProbe::Speed)
            .Field("Label", &FieldProbe::Label)
            .Field("Mode", &FieldProbe::Mode)
            .Field("Pos", &FieldProbe::Pos)
            .Field("Pos3", &FieldProbe::Pos3)
            .Field("Tint", &FieldProbe::Tint)
            .Field("Triple", &FieldProbe::Triple)
            .Field("Corners", &FieldProbe::Corners)
            .Field("Weights", &FieldProbe::Weights)
            .Field("Flags", &FieldProbe::Flags)
            .Field("Path", &FieldProbe::Path)
            .Field("Target", &FieldProbe::Target)
            .Field("Peer", &FieldProbe::Peer)
            .Field("Holder", &FieldProbe::Holder)
            .Field("Inner", &FieldProbe::In)
            .Field("Items", &FieldProbe::Items)
            .Field("OnHit", &FieldProbe::OnHit)
            .Field("Any", &FieldProbe::Any)
            .Method("Hit", &FieldProbe::Hit);
    }
};

// Writes references as the reader expects them: paths from the root, ":Type" for components.
class TreeWriteContext : public WriteContext {
public:
    // The root is borrowed, so it must outlive the context.
    explicit TreeWriteContext(GameObject* root) : m_root(root) {}
    // The target must be null, a component or a game object under m_root. For Child's probe,
    // Path() is "Root/Child"; dropping the root's name and one slash (4 + 1 characters) leaves
    // "Child", and the type makes it "Child:FieldProbe".
    Json WriteRef(const Object* target) override {
        if (!target) return nullptr;
        // A component is written through its owner's path plus a type suffix, while a game object
        // gets the path alone.
        auto* c = dynamic_cast<const Component*>(target);
        const GameObject* go = c ? c->gameObject() : dynamic_cast<const GameObject*>(target);
        std::string path = go == m_root ? "/" : go->transform()->Path().substr(m_root->name().size() + 1);
        // typeid on the dereferenced pointer gives the dynamic type, so the suffix names the
        // actual component even when the reference is declared with a base type.
        if (c) path += ":" + TypeRegistry::NameOf(typeid(*c));
        return {{"ref", path}};
    }

private:
    GameObject* m_root;
};

class FieldReadTest : public TestWorld {
protected:
    // GoogleTest constructs the fixture anew for each test, so these registrations are repeated
    // with the same names and types within one run.
    FieldReadTest() {
        // The table's order also shows in the error text "one of: Idle Run Jump".
        EnumTable<Gait>::Set({{"Idle", Gait::Idle}, {"Run", Gait::Run}, {"Jump", Gait::Jump}});
        TypeRegistry::Register<Inner>("Inner");
        TypeRegistry::Register<FieldProbe>("FieldProbe");
        BuildTree();
    }
    // Root [FieldProbe] / Child [FieldProbe] / Leaf
    void BuildTree() {
        // Replaces the fixture's pointers, so a test that calls Restart must call this before
        // using them again.
        root = Make("Root");
        // The root has its own probe, so a Peer reference to "/" has a component to find that
        // differs from the one under test.
        root->AddComponent<FieldProbe>();
        child = Make("Child", root->transform());
        probe = child->AddComponent<FieldProbe>();
        leaf = Make("Leaf", child->transform());
    }
    void Read(FieldProbe& p, const Json& fields) {
        // The root is taken from p and not from the fixture's member, which lets the round-trip
        // test load into its second tree.
        TreeReadContext ctx(p.transform()->root()->gameObject());
        ctx.ReadInto(p, fields);
    }
    // Builds an object keyed by field name, in the form Read accepts. References come out as paths
    // relative to p's own root.
    Json WriteAll(const FieldProbe& p) {
        TreeWriteContext ctx(p.transform()->root()->gameObject());
        Json out = Json::object();
        for (auto* f : TypeRegistry::Get<FieldProbe>()->AllFields()) out[f->name] = f->write(&p, ctx);
        return out;
    }
    GameObject *root = nullptr, *child = nullptr, *leaf = nullptr;
    FieldProbe* probe = nullptr;
};

// Sets one field per row on a newly built tree, so no row depends on values left by another.
TEST_F(FieldReadTest, EveryFieldKindReadsFromJson) {
    struct Row {
        const char* json;
        std::function<void(const FieldProbe&)> check;
    };
    // Some rows pin conversions. "#FF8000" gives green 0x80 = 128, hence 128 / 255, and alpha 1
    // because no alpha digits are given; a two-element Pos3 gets z 0. A reference may name an
    // object where a component is wanted (Peer with "/") or a component where its object is wanted
    // (Holder with "Child:FieldProbe"). Lambdas that capture this look up root, child and leaf
    // when they run, so they see the rebuilt tree.
    const std::vector<Row> rows{
        {R"({"Flag": true})", [](auto& p) { EXPECT_TRUE(p.Flag); }},
        {R"({"Count": -7})", [](auto& p) { EXPECT_EQ(p.Count, -7); }},
        {R"({"Speed": 3})", [](auto& p) { EXPECT_FLOAT_EQ(p.Speed, 3); }},
        {R"({"Speed": 2.5})", [](auto& p) { EXPECT_FLOAT_EQ(p.Speed, 2.5f); }},
        {R"({"Label": "hello"})", [](auto& p) { EXPECT_EQ(p.Label, "hello"); }},
        {R"({"Mode": "Jump"})", [](auto& p) { EXPECT_EQ(p.Mode, Gait::Jump); }},
        {R"({"Mode": 1})", [](auto& p) { EXPECT_EQ(p.Mode, Gait::Run); }},
        {R"({"Pos": [1.5, -2]})", [](auto& p) { EXPECT_EQ(p.Pos, Vector2(1.5f, -2)); }},
        {R"({"Pos": {"x": 3, "y": 4}})", [](auto& p) { EXPECT_EQ(p.Pos, Vector2(3, 4)); }},
        {R"({"Pos3": [1, 2]})", [](auto& p) { EXPECT_EQ(p.Pos3, Vector3(1, 2, 0)); }},
        {R"({"Pos3": [1, 2, 3]})", [](auto& p) { EXPECT_EQ(p.Pos3, Vector3(1, 2, 3)); }},
        {R"({"Tint": "#FF8000"})", [](auto& p) { EXPECT_EQ(p.Tint, Color(1, 128 / 255.0f, 0, 1)); }},
        {R"({"Tint": "#00ff0080"})", [](auto& p) { EXPECT_EQ(p.Tint, Color(0, 1, 0, 128 / 255.0f)); }},
        {R"({"Tint": [0.5, 0.25, 1]})", [](auto& p) { EXPECT_EQ(p.Tint, Color(0.5f, 0.25f, 1, 1)); }},
        {R"({"Triple": [4, 5, 6]})", [](auto& p) { EXPECT_EQ(p.Triple, (std::array<int, 3>{4, 5, 6})); }},
        {R"({"Corners": [[0, 1], [2, 3]]})",
         [](auto& p) { EXPECT_EQ(p.Corners, (std::array<Vector2, 2>{Vector2(0, 1), Vector2(2, 3)})); }},
        {R"({"Weights": [0.5, 1]})", [](auto& p) { EXPECT_EQ(p.Weights, (std::vector<float>{0.5f, 1})); }},
        {R"({"Weights": []})", [](auto& p) { EXPECT_TRUE(p.Weights.empty()); }},
        {R"({"Flags": [true, false, true]})", [](auto& p) { EXPECT_EQ(p.Flags, (std::vector<bool>{true, false, true})); }},
        {R"({"Target": {"ref": "Child/Leaf"}})", [this](auto& p) { EXPECT_EQ(p.Target.Get(), leaf->transform()); }},
        {R"({"Target": null})", [](auto& p) { EXPECT_FALSE(p.Target); }},
        {R"({"Peer": {"ref": "/"}})", [this](auto& p) { EXPECT_EQ(p.Peer.Get(), root->GetComponent<FieldProbe>()); }},
        {R"({"Peer": {"ref": "Child:FieldProbe"}})", [this](auto& p) { EXPECT_EQ(p.Peer.Get(), probe); }},
        {R"({"Holder": {"ref": "Child:FieldProbe"}})", [this](auto& p) { EXPECT_EQ(p.Holder.Get(), child); }},
        {R"({"Path": [{"ref": "Child/Leaf"}, {"ref": "/"}, null]})",
         [this](auto& p) {
             // A null element keeps its place as an empty reference, so the list still has three
             // entries.
             EXPECT_EQ(p.Path, (std::vector<Ref<Transform>>{leaf->transform(), root->transform(), nullptr}));
         }},
        {R"({"Inner": {"Speed": 2, "Name": "in", "Ids": [1, 2], "Anchor": {"ref": "Child/Leaf"}}})",
         [this](auto& p) {
             EXPECT_FLOAT_EQ(p.In.Speed, 2);
             EXPECT_EQ(p.In.Name, "in");
             EXPECT_EQ(p.In.Ids, (std::vector<int>{1, 2}));
             EXPECT_EQ(p.In.Anchor.Get(), leaf->transform());
         }},
        {R"({"Items": [{"Name": "a"}, {"Name": "b", "Anchor": {"ref": "/"}}]})",
         [this](auto& p) {
             // ASSERT leaves the lambda on a wrong size, so the indexing below cannot run past the
             // end.
             ASSERT_EQ(p.Items.size(), 2u);
             EXPECT_EQ(p.Items[0].Name, "a");
             // The first item's JSON has no Anchor, and a missing key leaves the member at its
             // default.
             EXPECT_FALSE(p.Items[0].Anchor);
             EXPECT_EQ(p.Items[1].Anchor.Get(), root->transform());
         }},
        {R"({"OnHit": [{"target": {"ref": "Child"}, "method": "Hit", "arg": 3}]})",
         [this](auto& p) {
             ASSERT_EQ(p.OnHit.bindings().size(), 1u);
             // The JSON names only the object Child; the binding must end up on the component
             // there that has Hit.
             EXPECT_EQ(p.OnHit.bindings()[0].target.Get(), probe);
             EXPECT_EQ(p.OnHit.bindings()[0].arg, Variant(3));
         }},
        {R"({"Any": 3})", [](auto& p) { EXPECT_EQ(p.Any, Variant(3)); }},
        {R"({"Any": 2.5})", [](auto& p) { EXPECT_EQ(p.Any, Variant(2.5f)); }},
        {R"({"Any": "s"})", [](auto& p) { EXPECT_EQ(p.Any, Variant(std::string("s"))); }},
        {R"({"Any": [1, 2]})", [](auto& p) { EXPECT_EQ(p.Any, Variant(Vector2(1, 2))); }},
        {R"({"Any": null})", [](auto& p) { EXPECT_EQ(p.Any, Variant()); }},
        {R"({"enabled": false})", [](auto& p) { EXPECT_FALSE(p.enabled()); }},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.json);
        // Restart comes before BuildTree, and the probe is passed to Read only after both, because
        // the earlier pointer belongs to the previous tree.
        Restart();
        BuildTree();
        Read(*probe, Json::parse(row.json));
        row.check(*probe);
    }
}

TEST_F(FieldReadTest, WrittenFieldsReadBackTheSame) {
    // Gives a value to every described field and to enabled, with references to the root, to Child
    // and to Leaf, and a null inside a list.
    Read(*probe, Json::parse(R"({
        "Flag": true, "Count": 4, "Speed": 1.25, "Label": "x", "Mode": "Run", "Pos": [1, 2], "Pos3": [3, 4, 5],
        "Tint": "#336699cc", "Triple": [7, 8, 9], "Corners": [[1, 1], [2, 2]], "Weights": [0.5], "Flags": [false, true],
        "Path": [{"ref": "Child/Leaf"}, null], "Target": {"ref": "/"}, "Peer": {"ref": "Child"}, "Holder": {"ref": "Child/Leaf"},
        "Inner": {"Speed": 3, "Name": "n", "Ids": [5], "Anchor": {"ref": "Child"}},
        "Items": [{"Name": "i", "Anchor": {"ref": "Child/Leaf"}}],
        "OnHit": [{"target": {"ref": "/"}, "method": "Hit"}, {"target": {"ref": "Child"}, "method": "Hit", "arg": 2}],
        "Any": [1, 2, 3], "enabled": false
    })"));
    Json first = WriteAll(*probe);

    // Same names and shape as the first tree, because the written references are paths and must
    // resolve here as well.
    GameObject* copyRoot = Make("Root");
    // The first OnHit binding targets the root's probe, so its reference needs a FieldProbe on
    // this root too.
    copyRoot->AddComponent<FieldProbe>();
    auto* copy = Make("Child", copyRoot->transform())->AddComponent<FieldProbe>();
    Make("Leaf", copy->transform());
    Read(*copy, first);
    // Compares the JSON and not the members, since the references point to different objects in
    // the two trees although their paths agree.
    EXPECT_EQ(WriteAll(*copy), first);
    // The JSON comparison could miss a Holder still pointing at the old Leaf: both roots are
    // called "Root", so either Leaf would be written as "Child/Leaf". Comparing the pointer
    // settles it.
    EXPECT_EQ(copy->Holder.Get(), copy->transform()->Find("Leaf")->gameObject()) << "references land in the new tree";
}

// Feeds one bad value per row and looks for four parts in the error text: file, object, field path
// and reason.
TEST_F(FieldReadTest, WrongValueIsALoadErrorNamingFileObjectAndField) {
    struct Row {
        const char* json;
        const char* field;
        const char* message;
    };
    // Messages are matched as substrings, so a row may give only the beginning. Fields do not
    // convert between kinds: 1 is no bool and 1.5 no integer. "#-12345" has the length of a valid
    // colour, so the digits themselves must be checked. Field paths carry no list index, as in
    // FieldProbe.Items.Ids.
    const std::vector<Row> rows{
        {R"({"Flag": 1})", "FieldProbe.Flag", "expected a bool, found 1"},
        {R"({"Count": 1.5})", "FieldProbe.Count", "expected an integer, found 1.5"},
        {R"({"Speed": "fast"})", "FieldProbe.Speed", "expected a number, found \"fast\""},
        {R"({"Label": 3})", "FieldProbe.Label", "expected a string"},
        {R"({"Mode": "Fly"})", "FieldProbe.Mode", "unknown value 'Fly' for one of: Idle Run Jump"},
        {R"({"Mode": true})", "FieldProbe.Mode", "expected an enum name"},
        {R"({"Pos": [1]})", "FieldProbe.Pos", "expected a 2D vector [x, y]"},
        {R"({"Pos": [1, "a"]})", "FieldProbe.Pos", "expected a number, found \"a\""},
        {R"({"Pos3": [1, 2, 3, 4]})", "FieldProbe.Pos3", "expected a vector [x, y, z]"},
        {R"({"Tint": "#12345z"})", "FieldProbe.Tint", "expected a colour \"#rrggbb[aa]\""},
        {R"({"Tint": "#-12345"})", "FieldProbe.Tint", "expected a colour \"#rrggbb[aa]\""},
        {R"({"Tint": "#fff"})", "FieldProbe.Tint", "expected a colour \"#rrggbb[aa]\""},
        {R"({"Tint": [1, 2]})", "FieldProbe.Tint", "expected a colour"},
        {R"({"Triple": [1, 2]})", "FieldProbe.Triple", "expected a list of 3"},
        {R"({"Weights": {"a": 1}})", "FieldProbe.Weights", "expected a list"},
        {R"({"Weights": [1, true]})", "FieldProbe.Weights", "expected a number, found true"},
        {R"({"Flags": [true, 0]})", "FieldProbe.Flags", "expected a bool, found 0"},
        {R"({"Flags": true})", "FieldProbe.Flags", "expected a list"},
        {R"({"Inner": 4})", "FieldProbe.Inner", "expected an object"},
        {R"({"Inner": {"Speed": "fast"}})", "FieldProbe.Inner.Speed", "expected a number"},
        {R"({"Inner": {"Nope": 1}})", "FieldProbe.Inner.Nope", "no field 'Nope' in Inner"},
        {R"({"Items": [{"Ids": [1, "2"]}]})", "FieldProbe.Items.Ids", "expected an integer"},
        {R"({"Target": 5})", "FieldProbe.Target", "expected a reference {\"ref\": path}"},
        // Resolved after the other fields, yet still reported against its own field.
        {R"({"Target": {"ref": "Missing"}, "Count": 2})", "FieldProbe.Target", "reference 'Missing': no such object"},
        {R"({"Peer": {"ref": "Child/Leaf"}})", "FieldProbe.Peer", "is no FieldProbe"},
        {R"({"Inner": {"Anchor": {"ref": "Nowhere"}}, "Flag": true})", "FieldProbe.Inner.Anchor", "no such object"},
        {R"({"Any": {"a": 1}})", "FieldProbe.Any", "expected a plain value"},
        {R"({"enabled": "yes"})", "FieldProbe.enabled", "expected a bool"},
    };
    // The tree is not rebuilt between rows. A failed read may leave some fields set, which does no
    // harm because only the error text is checked.
    for (auto& row : rows) {
        SCOPED_TRACE(row.json);
        try {
            Read(*probe, Json::parse(row.json));
            // Reached only if Read accepts the bad value. It records a failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "no LoadError";
        } catch (const LoadError& e) {
            std::string what = e.what();
            // This is TreeReadContext's default file name, as Read passes only the root.
            EXPECT_NE(what.find("test/Tree.json"), std::string::npos) << what;
            // The object's path includes the root's name, unlike the paths in references, which
            // start below the root.
            EXPECT_NE(what.find("object 'Root/Child'"), std::string::npos) << what;
            // The closing quote makes the match exact at the end, so FieldProbe.Inner would not
            // pass for FieldProbe.Inner.Speed.
            EXPECT_NE(what.find(std::string("field '") + row.field + "'"), std::string::npos) << what;
            EXPECT_NE(what.find(row.message), std::string::npos) << what;
        }
    }
}

} // namespace
} // namespace eng::test
