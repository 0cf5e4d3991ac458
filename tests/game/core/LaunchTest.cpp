#include <cstdlib>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "game/core/GameTypes.h"
#include "game/core/Launch.h"
#include "tests/support/TestWorld.h"

namespace {

class LaunchTest : public eng::test::TestWorld {
protected:
    LaunchTest() {
        RegisterGameTypes();
        if (const char* assets = std::getenv("BT_ASSETS")) eng::Resources::SetRoot(assets);
        eng::InstallSceneLoader(*engine);
    }
};

TEST_F(LaunchTest, LoadsMainAfterHalfASecondAndTwoFramesThenRemovesItself) {
    ASSERT_TRUE(engine->LoadSceneNow("Launch"));
    eng::Ref<Launch> launch = Launch::Instance;
    ASSERT_TRUE(launch);
    int loadFrame = -1, closeFrame = -1;
    for (int f = 1; f <= 200 && closeFrame < 0; ++f) {
        Frames(1);
        if (loadFrame < 0 && engine->activeScene().name() == "Main") loadFrame = f;
        if (!launch) closeFrame = f;
    }
    // 0.5 s is 30 frames; two more frames pass before the load is asked for and it
    // happens at the end of that frame.
    EXPECT_EQ(loadFrame, 33);
    // Then two frames and 0.5 s more before the start-up object removes itself.
    EXPECT_EQ(closeFrame, 33 + 2 + 30);
    EXPECT_FALSE(Launch::Instance);
}

TEST_F(LaunchTest, ASecondStartUpObjectRemovesItselfAndTheFirstCarriesOn) {
    ASSERT_TRUE(engine->LoadSceneNow("Launch"));
    eng::Ref<Launch> first = Launch::Instance;
    eng::GameObject* again = Make("Launch");
    eng::Ref<Launch> second(again->AddComponent<Launch>());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
    EXPECT_EQ(Launch::Instance.Get(), first.Get());
    Seconds(1.0f);
    EXPECT_EQ(engine->activeScene().name(), "Main");
}

} // namespace
