/*
 * Checks how objects are looked up by name, path and tag, and what a scene change destroys, keeps
 * and builds. The lookups cover the active scene and the persistent one, where objects marked to
 * survive live. The loading test runs a list of steps against one engine, so a step starts from
 * the scene the step before it left. LifecycleRecorder collects the callbacks in a shared list,
 * which has to be cleared before a step for its expected calls to match.
 */
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/LifecycleRecorder.h"
#include "tests/support/TestWorld.h"

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;

class SceneTest : public TestWorld {
protected:
    // The recorded calls are shared between tests, so they are reset before a test body runs.
    SceneTest() { LifecycleRecorder::Reset(false); }
    // A missing object becomes "none", so hits and misses fit in one table of strings.
    static std::string PathOf(const GameObject* go) { return go ? go->transform()->Path() : "none"; }
};

TEST_F(SceneTest, FindAndFindWithTagSeeActiveObjectsOfBothScenes) {
    GameObject* root = Make("Root");
    GameObject* a = Make("A", root->transform());
    Make("A1", a->transform())->SetTag("Enemy");
    GameObject* b = Make("B", root->transform());
    Make("B1", b->transform())->SetTag("Player");
    // Hides A and, through it, A1, which is still active itself; hence the "none" for A1 by name,
    // by path and by its tag.
    a->SetActive(false);
    // Two roots share the name Twin and only the second has a child X, so finding "Twin/X" means
    // going on after the first Twin fails to match.
    Make("Twin");
    Make("X", Make("Twin")->transform());
    GameObject* saved = Make("Saved");
    Make("Kid", saved->transform())->SetTag("Keeper");
    DontDestroyOnLoad(saved);

    struct Row {
        const char* query;
        const char* expect;
    };
    // A bare name matches at any depth, but a path starts at a root: "B1" is found, while "B/B1"
    // is not because B lies under Root. A leading slash changes nothing for a root path.
    const std::vector<Row> finds{
        {"B1", "Root/B/B1"},
        {"Root", "Root"},
        {"Root/B/B1", "Root/B/B1"},
        {"/Root/B", "Root/B"},
        {"/Root", "Root"},
        {"A", "none"},
        {"A1", "none"},
        {"Root/A/A1", "none"},
        {"Root/Missing", "none"},
        {"B/B1", "none"},
        {"Twin/X", "Twin/X"},
        {"Kid", "Saved/Kid"},
        {"Saved/Kid", "Saved/Kid"},
        {"", "none"},
    };
    for (auto& f : finds) EXPECT_EQ(PathOf(GameObject::Find(f.query)), f.expect) << "Find(\"" << f.query << "\")";

    const std::vector<Row> tags{{"Player", "Root/B/B1"}, {"Enemy", "none"}, {"Keeper", "Saved/Kid"}, {"Nobody", "none"}};
    for (auto& t : tags) EXPECT_EQ(PathOf(GameObject::FindWithTag(t.query)), t.expect) << "FindWithTag(\"" << t.query << "\")";
}

TEST_F(SceneTest, LoadingASceneKeepsSurvivorsAndDestroysTheRest) {
    LogCapture log;
    std::vector<std::string> builtInto;
    const std::set<std::string> known{"Level1", "Level2", "Broken"};
    // The first callback tells whether a name is known and the second builds the scene. An unknown
    // name never reaches the second, which is why "Nope" is absent from builtInto at the end.
    engine->SetSceneLoader([&](const std::string& name) { return known.count(name) > 0; },
                           [&](const std::string& name, Scene& into) {
                               builtInto.push_back(into.name());
                               if (name == "Broken") throw std::runtime_error("bad file");
                               GameObject::Create(name + "Board")->AddComponent<LifecycleRecorder>();
                               return true;
                           });
    GameObject* keeper = Make("Keeper");
    GameObject* kid = Make("KeeperKid", keeper->transform());
    keeper->AddComponent<LifecycleRecorder>();
    kid->AddComponent<LifecycleRecorder>();
    Make("Old")->AddComponent<LifecycleRecorder>();
    // Marking the child carries its whole tree along: Keeper, its parent, must end up in the
    // persistent scene too.
    DontDestroyOnLoad(kid);
    Ref<GameObject> keeperRef(keeper), kidRef(kid);
    // Lets the pending Start calls happen now; otherwise those of the survivors would turn up in
    // the step that runs a frame.
    Frames(1);

    struct Step {
        const char* what;
        std::function<void()> act;
        Calls expect;
        const char* scene;
    };
    GameObject* adopted = Make("Adopted");
    adopted->transform()->SetParent(keeper->transform());
    Ref<GameObject> adoptedRef(adopted);
    // Level1Board gets its Start in the frame step because no frame has run since it was built;
    // the swap follows at the end of that frame, so Level2Board has no Start yet. When the loader
    // throws, the old scene is already gone and the active scene carries the name "Broken", though
    // the load reports failure.
    const std::vector<Step> steps{
        {"load now", [&] { EXPECT_TRUE(engine->LoadSceneNow("Level1")); },
         {"Old.OnDisable", "Old.OnDestroy", "Level1Board.Awake", "Level1Board.OnEnable"}, "Level1"},
        {"unknown scene keeps the current one", [&] { EXPECT_FALSE(engine->LoadSceneNow("Nope")); }, {}, "Level1"},
        {"deferred load waits for the end of the frame", [&] { engine->LoadScene("Level2"); }, {}, "Level1"},
        {"the frame", [&] { Frames(1); },
         {"Level1Board.Start", "Level1Board.OnDisable", "Level1Board.OnDestroy", "Level2Board.Awake",
          "Level2Board.OnEnable"},
         "Level2"},
        {"a loader that throws", [&] { EXPECT_FALSE(engine->LoadSceneNow("Broken")); },
         {"Level2Board.OnDisable", "Level2Board.OnDestroy"}, "Broken"},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        LifecycleRecorder::Calls().clear();
        s.act();
        EXPECT_EQ(LifecycleRecorder::Calls(), s.expect);
        EXPECT_EQ(engine->activeScene().name(), s.scene);
        ASSERT_TRUE(keeperRef && kidRef);
        EXPECT_EQ(keeper->scene(), &engine->persistentScene());
        EXPECT_EQ(kid->scene(), &engine->persistentScene());
        EXPECT_EQ(GameObject::Find("Keeper/KeeperKid"), kid);
        ASSERT_TRUE(adoptedRef) << "moved under a survivor, it survives too";
        EXPECT_EQ(adopted->scene(), &engine->persistentScene());
    }
    EXPECT_EQ(builtInto, (std::vector<std::string>{"Level1", "Level2", "Broken"}));
    EXPECT_TRUE(log.Contains("Scene 'Nope' not found"));
    EXPECT_TRUE(log.Contains("bad file"));
    EXPECT_TRUE(log.Contains("Scene 'Broken' could not be loaded"));
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
}

} // namespace
} // namespace eng::test
