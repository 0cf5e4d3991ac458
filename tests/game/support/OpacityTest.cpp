/*
 * Checks the CUtils helpers that set opacity at once and the routines that fade a CanvasGroup over
 * time. The opacity tests compare colours straight after the call. The fade tests start a routine
 * on a Host component, let the world run for a set time, and read the group's alpha and the
 * scheduler's count of live routines, which shows whether a fade has really ended.
 */
#include "game/support/CUtils.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace {

using OpacityTest = eng::test::TestWorld;

// An empty behaviour that gives the tests something to start routines on.
struct Host : eng::Behaviour {};

constexpr eng::Color Tinted{0.2f, 0.4f, 0.6f, 1};

TEST_F(OpacityTest, SetOpacityChangesOnlyTheAlpha) {
    auto* sprite = Make("Sprite")->AddComponent<eng::SpriteRenderer>();
    sprite->SetColor(Tinted);
    CUtils::SetOpacity(sprite, 0.3f);
    EXPECT_EQ(sprite->color(), (eng::Color{0.2f, 0.4f, 0.6f, 0.3f}));

    auto* image = Make("Image")->AddComponent<eng::Image>();
    image->SetColor(Tinted);
    CUtils::SetOpacity(image, 0);
    EXPECT_EQ(image->color(), (eng::Color{0.2f, 0.4f, 0.6f, 0}));

    // The casts choose the overload, since a bare nullptr would fit both the sprite and the image
    // version. Null is accepted by each of them.
    CUtils::SetOpacity(static_cast<eng::SpriteRenderer*>(nullptr), 1);
    CUtils::SetOpacity(static_cast<eng::Image*>(nullptr), 1);
    CUtils::SetSpriteOpacityWithChildren(nullptr, 1);
}

TEST_F(OpacityTest, WithChildrenReachesTheDirectChildrenOnly) {
    auto* root = Make("Root");
    auto* child = Make("Child", root->transform());
    // Has no renderer, so the helper must pass over it, and its own child must keep alpha 1.
    auto* bare = Make("Bare", root->transform());
    auto* grandchild = Make("Grandchild", bare->transform());
    eng::SpriteRenderer* sprites[] = {root->AddComponent<eng::SpriteRenderer>(), child->AddComponent<eng::SpriteRenderer>(),
                                      grandchild->AddComponent<eng::SpriteRenderer>()};
    CUtils::SetSpriteOpacityWithChildren(root, 0.5f);
    EXPECT_FLOAT_EQ(sprites[0]->color().a, 0.5f);
    EXPECT_FLOAT_EQ(sprites[1]->color().a, 0.5f);
    EXPECT_FLOAT_EQ(sprites[2]->color().a, 1);
}

class FadeTest : public eng::test::TestWorld {
protected:
    FadeTest() {
        eng::GameObject* go = Make("Popup");
        host = go->AddComponent<Host>();
        group = go->AddComponent<eng::CanvasGroup>();
        Frames(1);
    }
    Host* host;
    eng::CanvasGroup* group;
};

TEST_F(FadeTest, EasesFromTheCurrentAlphaAndLandsExactlyAfterTheDuration) {
    struct Row {
        const char* what;
        eng::Routine (*fade)(eng::CanvasGroup*, float, float);
        float from, to;
    };
    // Both functions ease from the current alpha to the given target, so fading out may stop at
    // 0.25 instead of 0.
    const Row rows[] = {{"fade in", &CUtils::FadeIn, 0.2f, 1}, {"fade out", &CUtils::FadeOut, 1, 0.25f}};
    for (const Row& row : rows) {
        group->SetAlpha(row.from);
        host->StartRoutine(row.fade(group, row.to, 0.5f));
        float before = group->alpha();
        EXPECT_NE(before, row.from) << row.what << ": the first step is taken at the start";
        Seconds(0.25f);
        float halfway = row.from + (row.to - row.from) * 0.5f;
        // Fading in from 0.2 to 1 should be at 0.6 here, give or take 0.08, as the tolerance is a
        // tenth of the distance.
        EXPECT_NEAR(group->alpha(), halfway, std::abs(row.to - row.from) * 0.1f) << row.what;
        Seconds(0.2f);
        // 0.45 of the 0.5 seconds have passed.
        EXPECT_NE(group->alpha(), row.to) << row.what << ": not there before the duration";
        Seconds(0.1f);
        // The comparison is exact because the last step must set the target itself and not a
        // rounded value near it.
        EXPECT_EQ(group->alpha(), row.to) << row.what;
        EXPECT_EQ(eng::Engine::Get().routines().Count(), 0) << row.what;
    }
}

TEST_F(FadeTest, NoDurationSetsTheAlphaAtOnce) {
    // Zero and negative durations finish inside StartRoutine, with no frame run and no routine
    // left behind.
    for (float duration : {0.0f, -1.0f}) {
        group->SetAlpha(0);
        host->StartRoutine(CUtils::FadeIn(group, 0.75f, duration));
        EXPECT_EQ(group->alpha(), 0.75f) << duration;
        EXPECT_EQ(eng::Engine::Get().routines().Count(), 0) << duration;
    }
}

TEST_F(FadeTest, RunsOnGameTimeAndEndsQuietlyWithItsGroup) {
    group->SetAlpha(0);
    eng::Time::SetTimeScale(0);
    host->StartRoutine(CUtils::FadeIn(group, 1, 0.2f));
    Seconds(0.5f);
    // A bound rather than exactly 0 leaves room for the first step, which is taken when the
    // routine starts.
    EXPECT_LT(group->alpha(), 0.2f) << "paused game time holds the fade";
    eng::Time::SetTimeScale(1);

    auto* other = Make("Other")->AddComponent<eng::CanvasGroup>();
    other->SetAlpha(0);
    // Here the target lies above the current alpha; the fade only has to be under way when its
    // group is destroyed.
    host->StartRoutine(CUtils::FadeOut(other, 1, 1));
    eng::Destroy(other);
    Frames(3);
    // The first fade runs again by now, but three frames are too few to finish its 0.2 seconds, so
    // it is the one counted.
    EXPECT_EQ(eng::Engine::Get().routines().Count(), 1) << "only the paused fade is left";
}

} // namespace
