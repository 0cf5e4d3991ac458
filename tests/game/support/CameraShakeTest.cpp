/*
 * Steps a camera shake frame by frame and compares its public state with the expected decay.
 * ShakeCamera starts one routine that turns the camera around its resting angle while duration and
 * amount shrink together, and a flash sprite fades on its own, shorter clock. A call during a
 * shake adds to it, while ShakeIt starts over from the designed amounts. Routine counts confirm
 * that one routine does the work throughout.
 */
#include "game/support/CameraShake.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/routine/RoutineScheduler.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
// 5.5 / 60 is about 0.092, so each frame keeps roughly 0.908 of the duration.
constexpr float DecayPerFrame = 1 - 5.5f * Frame;

class CameraShakeTest : public eng::test::TestWorld {
protected:
    CameraShakeTest() {
        camera = Make("Main Camera");
        camera->AddComponent<eng::Camera>();
        flash = Make("Flash", camera->transform())->AddComponent<eng::SpriteRenderer>();
        flash->SetEnabled(false);
    }
    // The fields are filled in before the first frame runs, so the component starts with them;
    // debug mode depends on this, as it shakes right at the start.
    CameraShake* AddShake(float amount, float duration, bool debug = false) {
        auto* shake = camera->AddComponent<CameraShake>();
        shake->Flash = flash;
        shake->shakeAmount = amount;
        shake->shakeDuration = duration;
        shake->debugMode = debug;
        Frames(1);
        return shake;
    }
    static int Routines() { return eng::Engine::Get().routines().Count(); }

    eng::GameObject* camera;
    eng::SpriteRenderer* flash;
};

TEST_F(CameraShakeTest, DecaysAboutNinePercentAFrameAndEndsAfterAboutFortyEightFrames) {
    camera->transform()->SetLocalRotation(10);
    auto* shake = AddShake(0, 0);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_FLOAT_EQ(shake->cameraXRot, 10);

    shake->ShakeCamera(3, 1);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_NEAR(shake->shakeDuration, DecayPerFrame, 1e-5f) << "the first step is taken at once";
    // Starts at 1 because ShakeCamera has already taken a step. From a duration of 1, 0.908 to the
    // 48th power is about 0.0099, the first value not above 0.01.
    int frames = 1;
    float previous = shake->shakeDuration;
    bool turned = false;
    // The cap of 100 keeps a shake that never ends from hanging the test.
    while (shake->isRunning && frames < 100) {
        Frames(1);
        // The step that ends the shake is left out, since the decay ratio is only expected while
        // it runs.
        if (shake->isRunning) {
            EXPECT_NEAR(shake->shakeDuration / previous, DecayPerFrame, 1e-4f) << frames;
            EXPECT_NEAR(shake->shakeAmount, 3 * shake->shakePercentage, 1e-4f) << frames;
            previous = shake->shakeDuration;
            ++frames;
        }
        float rotation = camera->transform()->localRotation();
        EXPECT_LE(std::fabs(rotation - 10), 3.0001f) << "within the amount of the resting angle, frame " << frames;
        turned = turned || std::fabs(rotation - 10) > 0.01f;
    }
    EXPECT_NEAR(frames, 48, 1) << "steps until the duration fell to 0.01";
    EXPECT_LE(shake->shakeDuration, 0.01f);
    EXPECT_TRUE(turned);
    EXPECT_EQ(Routines(), 0);
    EXPECT_FALSE(flash->enabled());
}

TEST_F(CameraShakeTest, ShakingWhileRunningAddsToTheShakeWithoutASecondRoutine) {
    auto* shake = AddShake(0, 0);
    shake->ShakeCamera(2, 1);
    Frames(5);
    float duration = shake->shakeDuration;
    float amount = shake->shakeAmount;
    shake->ShakeCamera(1, 0.5f);
    EXPECT_EQ(Routines(), 1);
    // Unlike the first call, this one takes no step of its own, so the sum is exact until the next
    // frame.
    EXPECT_FLOAT_EQ(shake->shakeDuration, duration + 0.5f);
    EXPECT_FLOAT_EQ(shake->startDuration, duration + 0.5f);
    EXPECT_FLOAT_EQ(shake->startAmount, amount + 1);
    Frames(1);
    EXPECT_NEAR(shake->shakeDuration, (duration + 0.5f) * DecayPerFrame, 1e-5f) << "one step a frame, not two";
}

TEST_F(CameraShakeTest, FlashesWhiteAndFadesToHalfOverSixTenthsOfASecond) {
    auto* shake = AddShake(0, 0);
    // A duration of 3 takes about 60 frames to decay, one second, so the shake outlasts the 0.65 s
    // watched here.
    shake->ShakeCamera(1, 3);
    EXPECT_TRUE(flash->enabled());
    EXPECT_EQ(flash->color(), eng::Color::White());
    Seconds(0.3f);
    EXPECT_GT(flash->color().a, 0.5f);
    EXPECT_LT(flash->color().a, 1);
    Seconds(0.35f);
    EXPECT_EQ(flash->color(), (eng::Color{1, 1, 1, 0.5f}));
    EXPECT_FALSE(flash->enabled()) << "hidden once faded, while the shake goes on";
    EXPECT_TRUE(shake->isRunning);
}

TEST_F(CameraShakeTest, SmoothingMovesOnlyAFractionOfTheWayEachFrame) {
    struct Row {
        bool smooth;
        float share;
    };
    float first[2] = {};
    int i = 0;
    // The smoothed share is 5 / 60, a twelfth. Dividing each first turn by its share brings both
    // rows to the same full swing; a new camera rests at 0, so its rotation is the turn itself.
    for (Row row : {Row{false, 1}, Row{true, Frame * 5}}) {
        Restart();
        camera = Make("Main Camera");
        flash = Make("Flash", camera->transform())->AddComponent<eng::SpriteRenderer>();
        auto* shake = AddShake(0, 0);
        shake->smooth = row.smooth;
        // The same seed gives both rows the same random swing, without which they could not be
        // compared.
        eng::Random::InitState(7);
        shake->ShakeCamera(4, 1);
        first[i++] = camera->transform()->localRotation() / row.share;
    }
    EXPECT_NE(first[0], 0);
    EXPECT_NEAR(first[1], first[0], 1e-3f) << "the same swing, a twelfth of it with smoothing";
}

TEST_F(CameraShakeTest, DebugModeShakesAtStartAndShakeItReplaysTheDesignedAmounts) {
    camera->transform()->SetLocalRotation(-5);
    auto* shake = AddShake(2, 0.5f, true);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_FLOAT_EQ(shake->defaultShake, 2);
    EXPECT_FLOAT_EQ(shake->defaultDuration, 0.5f);
    EXPECT_FLOAT_EQ(shake->cameraXRot, -5) << "taken before the shake turned the camera";
    // From 0.5 the decay to 0.01 takes about 41 frames, roughly 0.7 s, so the shake is well over
    // by then.
    Seconds(1.5f);
    ASSERT_FALSE(shake->isRunning);

    shake->ShakeIt();
    EXPECT_TRUE(shake->isRunning);
    EXPECT_FLOAT_EQ(shake->startAmount, 2);
    EXPECT_FLOAT_EQ(shake->startDuration, 0.5f);
    Frames(3);
    shake->ShakeIt();
    // Adding to the running shake would have given more than 0.5 here.
    EXPECT_FLOAT_EQ(shake->startDuration, 0.5f) << "starts over rather than adding";
    EXPECT_EQ(Routines(), 1);
}

TEST_F(CameraShakeTest, ACameraSwitchedOffMidShakeCanShakeAgain) {
    auto* shake = AddShake(0, 0);
    shake->ShakeCamera(2, 1);
    Frames(3);
    camera->SetActive(false);
    Frames(1);
    camera->SetActive(true);
    shake->ShakeCamera(1, 1);
    // A shake still marked as running would only be added to and would start no routine, so a
    // count of 1 shows that switching the camera off cleared that state.
    EXPECT_EQ(Routines(), 1);
    Seconds(2);
    EXPECT_FALSE(shake->isRunning);
}

} // namespace
