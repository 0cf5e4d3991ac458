/*
 * Checks which copy of a PersistentSingleton becomes Instance, what happens to later copies, and
 * what survives a scene load. Three service types differ only in KeptObject, which names the
 * object to keep across loads and to destroy for a surplus copy. Counted records the hook calls in
 * statics, so the fixture must clear them before each test and clear Instance after it.
 */
#include "game/support/PersistentSingleton.h"

#include "engine/core/Ref.h"
#include "tests/support/TestWorld.h"

namespace {

// Counts what the live copy is told; the counts are per type, as Instance is.
template <typename T> struct Counted : PersistentSingleton<T> {
    static inline int awakened = 0;
    static inline int destroyed = 0;
    static inline bool instanceAtDestroy = false;
    void AwakeInstance() override { ++awakened; }
    void OnDestroyInstance() override {
        ++destroyed;
        // Recorded inside the hook because Instance is empty by the time the test can look.
        instanceAtDestroy = PersistentSingleton<T>::Instance.Get() == this;
    }
};

struct Service : Counted<Service> {};

// Lives with its scene, as the screen manager does.
struct SceneService : Counted<SceneService> {
    // Null means nothing is carried over to the next scene; a surplus copy is still destroyed.
    eng::GameObject* KeptObject() override { return nullptr; }
};

// Keeps its parent across scene loads, as the banner strip keeps its canvas.
struct CanvasService : Counted<CanvasService> {
    eng::GameObject* KeptObject() override {
        eng::Transform* parent = transform()->parent();
        // The parent must be set before the component is added, as the tests do, for it to be
        // found. Without a parent nothing is kept.
        return parent ? parent->gameObject() : nullptr;
    }
};

class PersistentSingletonTest : public eng::test::TestWorld {
protected:
    PersistentSingletonTest() {
        // Both callbacks accept any scene name and add nothing, so LoadSceneNow succeeds and what
        // is left afterwards has survived the load.
        engine->SetSceneLoader([](const std::string&) { return true; }, [](const std::string&, eng::Scene&) { return true; });
        Reset<Service>();
        Reset<SceneService>();
        Reset<CanvasService>();
    }
    ~PersistentSingletonTest() override {
        // The engine goes first, so that its objects are torn down before the static Instance
        // handles are cleared for the next test.
        engine.reset();
        Service::Instance = nullptr;
        SceneService::Instance = nullptr;
        CanvasService::Instance = nullptr;
    }
    template <typename T> static void Reset() {
        T::awakened = 0;
        T::destroyed = 0;
        T::instanceAtDestroy = false;
    }
    template <typename T> T* MakeCopy(const char* name) { return Make(name)->template AddComponent<T>(); }
};

TEST_F(PersistentSingletonTest, TheFirstCopyIsInstanceAndSurvivesSceneLoadsALaterCopyGoesQuietly) {
    Service* first = MakeCopy<Service>("First");
    // A Ref turns false once its object is destroyed, so it can be tested where a plain pointer
    // would dangle.
    eng::Ref<Service> copy(MakeCopy<Service>("Copy"));
    EXPECT_EQ(Service::Instance.Get(), first);
    Frames(1);
    EXPECT_FALSE(copy) << "the copy destroys its object";
    EXPECT_EQ(Service::Instance.Get(), first) << "and leaves Instance alone";
    // The copy got neither hook: one awakening and no destruction are counted although two
    // components were made.
    EXPECT_EQ(Service::awakened, 1);
    EXPECT_EQ(Service::destroyed, 0);

    ASSERT_TRUE(engine->LoadSceneNow("Other"));
    Frames(1);
    EXPECT_EQ(Service::Instance.Get(), first);

    eng::Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(Service::Instance);
    EXPECT_EQ(Service::destroyed, 1);
    EXPECT_TRUE(Service::instanceAtDestroy) << "the live copy still is Instance while it is told";

    Service* next = MakeCopy<Service>("Next");
    EXPECT_EQ(Service::Instance.Get(), next) << "once the first is gone, a new one takes over";
}

TEST_F(PersistentSingletonTest, OneThatLivesWithItsSceneStillDestroysACopyButGoesWithTheScene) {
    SceneService* first = MakeCopy<SceneService>("First");
    eng::Ref<SceneService> copy(MakeCopy<SceneService>("Copy"));
    Frames(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(SceneService::Instance.Get(), first);

    ASSERT_TRUE(engine->LoadSceneNow("Other"));
    Frames(1);
    EXPECT_FALSE(SceneService::Instance);
    EXPECT_EQ(SceneService::destroyed, 1);
}

TEST_F(PersistentSingletonTest, TheKeptObjectSurvivesAndACopyDestroysItsKeptObject) {
    eng::GameObject* canvas = Make("Canvas");
    CanvasService* first = Make("Strip", canvas->transform())->AddComponent<CanvasService>();
    ASSERT_TRUE(engine->LoadSceneNow("Other"));
    Frames(1);
    EXPECT_EQ(CanvasService::Instance.Get(), first) << "the canvas and the strip under it survive";

    // The Ref watches the canvas and not the strip, since the canvas is what KeptObject returns
    // for this copy.
    eng::Ref<eng::GameObject> otherCanvas(Make("OtherCanvas"));
    Make("OtherStrip", otherCanvas->transform())->AddComponent<CanvasService>();
    Frames(1);
    EXPECT_FALSE(otherCanvas) << "a copy destroys its kept object, the canvas, not only itself";
    EXPECT_EQ(CanvasService::Instance.Get(), first);
    EXPECT_EQ(CanvasService::awakened, 1);
}

} // namespace
