/*
 * Checks how JSON prefabs and scenes become live objects, how live trees are copied or written
 * back, and what happens when a file is wrong. Tests write files through the fixture, load them by
 * path without the extension, and inspect the Probe components on the result. References are the
 * common thread: they have to point inside the new tree, be set before Awake, and survive nesting,
 * copying and a round trip through JSON.
 */
#include <unistd.h>

#include "engine/assets/ObjectReader.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Scene.h"
#include "tests/engine/assets/AssetTestTypes.h"

namespace eng::test {
namespace {

using AssetsTest = AssetWorld;

// The bird refers to its child Wing, which appears later in the same file, so references can be
// resolved only after the whole tree is built, and still ahead of Awake.
TEST_F(AssetsTest, PrefabReferencesAreSetBeforeAwake) {
    Write("prefabs/Bird.json", R"({
        // comments are allowed in authored files
        "name": "Bird", "position": [1, 2],
        "components": [{"type": "Probe", "Count": 3, "Label": "tweet",
                        "Target": {"ref": "Wing"}, "Other": {"ref": "Wing:Probe"},
                        "OnHit": [{"target": {"ref": "Wing"}, "method": "Hit"},
                                  {"target": {"ref": "/"}, "method": "Hit", "arg": 42}]}],
        "children": [{"name": "Wing", "rotation": 30, "scale": 2, "components": [{"type": "Probe"}]}]
    })");
    GameObject* bird = Instantiate(*Resources::LoadPrefab("prefabs/Bird"));
    auto* probe = bird->GetComponent<Probe>();
    auto* wing = bird->transform()->Find("Wing");
    ASSERT_TRUE(probe && wing);
    EXPECT_EQ(probe->Count, 3);
    EXPECT_EQ(probe->Label, "tweet");
    EXPECT_EQ(probe->Target.Get(), wing);
    EXPECT_EQ(probe->Other.Get(), wing->GetComponent<Probe>());
    EXPECT_TRUE(probe->targetSetAtAwake);
    EXPECT_EQ(bird->transform()->position(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(wing->localRotation(), 30);
    // A single number scales x and y and leaves z at 1.
    EXPECT_EQ(wing->localScale(), Vector3(2, 2, 1));

    // The first binding has no "arg" and passes on the 7. The second has a fixed 42, which
    // replaces the invoked value; its target "/" is the root of the prefab.
    probe->OnHit.Invoke(7);
    EXPECT_EQ(wing->GetComponent<Probe>()->received, std::vector<int>{7});
    EXPECT_EQ(probe->received, std::vector<int>{42});
}

// The same prefab is nested twice, so the overrides on Red (Count 5, Leaf inactive) can be seen
// not to leak into the plain copy, which keeps its own name and Count 1. Override keys are paths
// inside the nested prefab, with "/" for its root.
TEST_F(AssetsTest, NestedPrefabWithOverrides) {
    Write("prefabs/Apple.json", R"({"name": "Apple", "components": [{"type": "Probe", "Count": 1, "Target": {"ref": "Leaf"}}],
                                    "children": [{"name": "Leaf"}]})");
    Write("prefabs/Basket.json", R"({"name": "Basket", "children": [
        {"prefab": "prefabs/Apple", "name": "Red", "position": [3, 0],
         "overrides": {"/": {"Probe": {"Count": 5}}, "Leaf": {"active": false}}},
        {"prefab": "prefabs/Apple", "children": [{"name": "Worm"}]}],
        "components": [{"type": "Probe", "Other": {"ref": "Red:Probe"}}]})");
    GameObject* basket = Instantiate(*Resources::LoadPrefab("prefabs/Basket"));
    Transform* red = basket->transform()->Find("Red");
    Transform* plain = basket->transform()->Find("Apple");
    ASSERT_TRUE(red && plain);
    EXPECT_EQ(red->GetComponent<Probe>()->Count, 5);
    EXPECT_EQ(plain->GetComponent<Probe>()->Count, 1);
    EXPECT_FALSE(red->Find("Leaf")->gameObject()->activeSelf());
    // The nested file's references stay inside its own copy.
    EXPECT_EQ(red->GetComponent<Probe>()->Target.Get(), red->Find("Leaf"));
    EXPECT_EQ(plain->GetComponent<Probe>()->Target.Get(), plain->Find("Leaf"));
    // Children listed beside "prefab" are added to those the nested file brings.
    EXPECT_NE(plain->Find("Worm"), nullptr);
    // The outer file can refer into a nested prefab by the name given there.
    EXPECT_EQ(basket->GetComponent<Probe>()->Other.Get(), red->GetComponent<Probe>());
    EXPECT_FLOAT_EQ(red->localPosition().x, 3);
}

TEST_F(AssetsTest, CopyOfLiveTreeRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* outside = Make("Outside");
    GameObject* src = Make("Card");
    GameObject* face = Make("Face", src->transform());
    auto* p = src->AddComponent<Probe>();
    p->Count = 9;
    p->Target = face->transform();
    // Outside is not part of the copied tree, so the copy has to keep pointing at this very
    // component, whereas Target lies inside and must move to the copy's own Face.
    p->Other = outside->AddComponent<Probe>();
    // With nullopt the binding has no fixed argument, so the value given to Invoke is passed on.
    p->OnHit.AddBinding({Ref<Object>(p), "Hit", std::nullopt});
    // An asset made in code has no path: the copy shares it instead.
    p->Spawn = std::make_shared<Prefab>(Json::object());
    face->transform()->SetLocalPosition({0, 1, 0});

    GameObject* copy = Instantiate(src);
    auto* cp = copy->GetComponent<Probe>();
    ASSERT_NE(cp, p);
    EXPECT_EQ(copy->name(), "Card");
    EXPECT_EQ(cp->Count, 9);
    EXPECT_EQ(cp->Target.Get(), copy->transform()->Find("Face"));
    EXPECT_EQ(cp->Other.Get(), outside->GetComponent<Probe>());
    EXPECT_EQ(cp->Spawn, p->Spawn);
    EXPECT_EQ(copy->transform()->Find("Face")->localPosition(), Vector3(0, 1, 0));
    // The binding targeted the source itself, so its target must be remapped as well: the copy
    // receives the 1 and the source nothing.
    cp->OnHit.Invoke(1);
    EXPECT_EQ(cp->received, std::vector<int>{1});
    EXPECT_TRUE(p->received.empty());

    // Copying a component gives the matching component of the copy.
    Probe* again = Instantiate(p);
    EXPECT_EQ(again->gameObject()->name(), "Card");
    EXPECT_EQ(again->Target.Get(), again->transform()->Find("Face"));
}

TEST_F(AssetsTest, LoadErrorsNameFileObjectAndFieldAndLeaveNothingBehind) {
    struct Case {
        const char* text;
        std::vector<const char*> expected;
    };
    // Each case lists fragments that must all occur in the message. The self-nesting case works
    // because the loop writes every text to bad.json, which makes "bad" its own prefab path.
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Nope"}]})", {"bad.json", "'A'", "unknown component type 'Nope'"}},
        {R"({"name": "A", "components": [{"type": "Probe", "Cuont": 1}]})", {"bad.json", "'A'", "no field 'Cuont' in Probe"}},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "Count": "x"}]}]})",
         {"bad.json", "'A/B'", "Probe.Count", "expected an integer"}},
        {R"({"name": "A", "components": [{"type": "Probe", "Target": {"ref": "Missing"}}]})",
         {"bad.json", "'A'", "Probe.Target", "'Missing': no such object"}},
        {R"({"name": "A", "components": [{"type": "Probe", "OnHit": [{"target": {"ref": "/"}, "method": "Fly"}]}]})",
         {"'A'", "Probe.OnHit", "no bindable method 'Fly'"}},
        {R"({"name": "A", "components": [{"type": "Probe", "Spawn": "prefabs/none"}]})", {"Probe.Spawn", "'prefabs/none' not found"}},
        {R"({"name": "A", "children": [{"prefab": "prefabs/none"}]})", {"bad.json", "nested prefab", "prefabs/none"}},
        {R"({"name": "A", "children": [{"prefab": "bad"}]})", {"contains itself"}},
        {R"({"name": "A", "colour": "red"})", {"unknown key 'colour'"}},
    };
    for (auto& c : cases) {
        Write("bad.json", c.text);
        // Every round reuses the same path, so without this a prefab cached in an earlier round
        // could be returned in place of the new text.
        Resources::ClearCache();
        int before = engine->activeScene().objectCount();
        try {
            Instantiate(*Resources::LoadPrefab("bad"));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const LoadError& e) {
            for (auto* part : c.expected) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what() << " lacks " << part;
        }
        // Some cases fail after objects have been created, such as the missing reference on A, so
        // an equal count shows that the half-built tree was removed.
        EXPECT_EQ(engine->activeScene().objectCount(), before) << c.text;
    }
}

TEST_F(AssetsTest, WrittenTreeReadsBackTheSame) {
    GameObject* src = Make("Root");
    GameObject* child = Make("Child", src->transform());
    child->SetActive(false);
    auto* p = src->AddComponent<Probe>();
    p->Label = "x";
    p->Target = child->transform();
    // Unlike the copy test, this binding stores a fixed 3, so the invoke with 0 further down must
    // still deliver 3.
    p->OnHit.AddBinding({Ref<Object>(p), "Hit", Variant(3)});
    Json written = ObjectWriter(src, ObjectWriter::Mode::File).Write();
    // References are written as path and component type relative to the written root, not as ids,
    // which is why they can be resolved again in a tree built from scratch.
    EXPECT_EQ(written["components"][0]["Target"], Json({{"ref", "Child:Transform"}}));
    EXPECT_EQ(written["components"][0]["OnHit"][0]["target"], Json({{"ref", "/:Probe"}}));

    // Build creates the objects, Finish completes the references once all of them exist, and
    // Activate comes last so that the objects start with those references in place.
    ObjectReader reader("written");
    GameObject* back = reader.Build(written, nullptr);
    reader.Finish();
    ConstructionScope::Activate(back);
    auto* bp = back->GetComponent<Probe>();
    EXPECT_EQ(bp->Label, "x");
    EXPECT_EQ(bp->Target.Get(), back->transform()->Find("Child"));
    EXPECT_FALSE(back->transform()->Find("Child")->gameObject()->activeSelf());
    bp->OnHit.Invoke(0);
    EXPECT_EQ(bp->received, std::vector<int>{3});
}

TEST_F(AssetsTest, SceneLoadReplacesTheSceneAndKeepsSurvivors) {
    Write("scenes/Main.json", R"({"objects": [
        {"name": "Canvas", "children": [{"name": "Screen"}]},
        {"name": "Game", "components": [{"type": "Probe", "Target": {"ref": "Canvas/Screen"}}]}]})");
    // Has to precede LoadScene, since it gives the engine the means to read scene files.
    InstallSceneLoader(*engine);
    GameObject* keep = Make("Keep");
    DontDestroyOnLoad(keep);
    // A Ref turns false when its object is destroyed, so it can be checked after the load, where a
    // plain pointer would dangle.
    Ref<GameObject> old(Make("Old"));
    engine->LoadScene("Main");
    EXPECT_TRUE(old);  // a load happens at the end of the frame
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(keep));
    EXPECT_EQ(engine->activeScene().name(), "Main");
    GameObject* game = GameObject::Find("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetComponent<Probe>()->Target.Get(), GameObject::Find("Canvas/Screen")->transform());

    LogCapture log;
    // A failed load returns false and logs the reason, and the current scene stays in place.
    EXPECT_FALSE(engine->LoadSceneNow("Nowhere"));
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' not found"));
    EXPECT_EQ(engine->activeScene().name(), "Main");
}

TEST_F(AssetsTest, ResourcesCacheAndRefuseEscapingPaths) {
    Write("Table/t.json", R"({"a": 1})");
    EXPECT_EQ(Resources::LoadJson("Table/t"), Resources::LoadJson("Table/t"));
    Write("prefabs/p.json", R"({"name": "P"})");
    // Compares the shared pointers, so both loads must return one cached prefab and not two equal
    // ones.
    EXPECT_EQ(Resources::Load<Prefab>("prefabs/p"), Resources::Load<Prefab>("prefabs/p"));
    // The extension may be given or left out.
    EXPECT_EQ((*Resources::LoadJson("Table/t.json"))["a"], 1);
    // Paths must stay below the root: "a/../../b" goes down one folder and up two, so it ends
    // outside even though it does not start with "..". Refusal means an empty result from Resolve
    // and no text, without an exception.
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "a/../../b", "a\\b", ""}) {
        LogCapture log;
        EXPECT_EQ(Resources::Resolve(bad), "") << bad;
        EXPECT_FALSE(Resources::LoadText(bad).has_value()) << bad;
    }
    Write("broken.json", "{ nope");
    try {
        // Broken syntax has to surface as a LoadError carrying the file name; a bare parser
        // exception would not be caught here and would fail the test.
        Resources::LoadJson("broken");
        ADD_FAILURE();
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos);
    }
}

} // namespace
} // namespace eng::test
