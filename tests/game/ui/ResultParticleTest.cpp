/*
 * Plays the confetti prefab with no screen or game around it and follows it from idle through one
 * burst to empty. The fixture registers the game types and picks the asset root before the prefab
 * is loaded.
 */
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameTypes.h"
#include "tests/support/TestWorld.h"

namespace {

class ResultParticleTest : public eng::test::TestWorld {
protected:
    ResultParticleTest() {
        RegisterGameTypes();
        if (const char* assets = std::getenv("BT_ASSETS")) eng::Resources::SetRoot(assets);
    }
    ~ResultParticleTest() override {
        // The engine goes first, while the root is still the one its objects were loaded from.
        engine.reset();
        eng::Resources::SetRoot("assets");
    }
};

TEST_F(ResultParticleTest, TheConfettiWaitsToBePlayedThenFallsFromAboveTheViewAndStops) {
    eng::GameObject* go = eng::Instantiate(*eng::Resources::LoadPrefab("prefabs/fx/ResultParticle"));
    auto* fx = go->GetComponent<eng::ParticleSystem>();
    ASSERT_TRUE(fx);
    Frames(30);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);

    fx->Play();
    // Just two frames, so the particles are checked near their birth, before they fall past 6.4.
    Frames(2);
    ASSERT_GT(fx->particleCount(), 0);
    for (auto& p : fx->particles()) {
        EXPECT_GT(p.position.y, 6.4f) << "born above the top of the view";
        EXPECT_LT(p.velocity.y, 0) << "thrown downwards";
    }
    Seconds(1.5f);
    EXPECT_FALSE(fx->isEmitting()) << "one shower, not a loop";
    Seconds(5);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 0);
}

} // namespace
