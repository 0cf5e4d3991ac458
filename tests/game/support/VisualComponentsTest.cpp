/*
 * Checks two small visual components over real frames. The first turns its object to a camera's
 * world rotation each frame, using the camera it was given or else the main one, and leaves the
 * object alone while there is no camera. The second passes one colour to the particle systems in
 * its list. Rotations are set on the cameras before a frame is run and read back after it.
 */
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/support/AlignToView.h"
#include "game/support/ParticleModify.h"
#include "tests/support/TestWorld.h"

namespace {

using VisualComponentsTest = eng::test::TestWorld;

TEST_F(VisualComponentsTest, AlignToViewTakesTheCamerasWorldRotationEveryFrame) {
    auto* main = Make("Main Camera");
    main->AddComponent<eng::Camera>();
    main->transform()->SetRotation(15);
    auto* other = Make("Other Camera");
    other->AddComponent<eng::Camera>();
    other->transform()->SetRotation(-30);

    // The parent's own 10 degrees tell world from local rotation: a label that copied 15 into its
    // local rotation would read 25 in the world.
    auto* parent = Make("Parent");
    parent->transform()->SetRotation(10);
    auto* label = Make("Label", parent->transform());
    label->AddComponent<AlignToView>();
    auto* sign = Make("Sign");
    sign->AddComponent<AlignToView>()->AlignToCamera = other->GetComponent<eng::Camera>();

    Frames(1);
    EXPECT_FLOAT_EQ(label->transform()->rotation(), 15) << "the main camera when none is set";
    EXPECT_FLOAT_EQ(sign->transform()->rotation(), -30);
    main->transform()->SetRotation(20);
    Frames(1);
    EXPECT_FLOAT_EQ(label->transform()->rotation(), 20);
}

TEST_F(VisualComponentsTest, AlignToViewWaitsForACamera) {
    auto* label = Make("Label");
    label->transform()->SetRotation(5);
    label->AddComponent<AlignToView>();
    Frames(1);
    EXPECT_FLOAT_EQ(label->transform()->rotation(), 5);
    auto* camera = Make("Camera");
    camera->AddComponent<eng::Camera>();
    camera->transform()->SetRotation(-7);
    Frames(1);
    EXPECT_FLOAT_EQ(label->transform()->rotation(), -7);
}

TEST_F(VisualComponentsTest, ParticleModifyRecoloursEachListedSystemOnly) {
    auto* a = Make("A")->AddComponent<eng::ParticleSystem>();
    auto* b = Make("B")->AddComponent<eng::ParticleSystem>();
    auto* unlisted = Make("C")->AddComponent<eng::ParticleSystem>();
    auto* gone = Make("D")->AddComponent<eng::ParticleSystem>();
    auto* modify = Make("Effect")->AddComponent<ParticleModify>();
    // b stands after a null entry, so a loop that stopped at null would leave it uncoloured. The
    // last entry's object is destroyed before the colour is set, so the list also holds a
    // reference to something gone.
    modify->PsrColorNeedSets = {a, nullptr, b, gone};
    eng::Destroy(gone->gameObject());
    Frames(1);
    const eng::Color red{1, 0, 0, 1};
    modify->SetColor(red);
    EXPECT_EQ(a->materialColor, red);
    EXPECT_EQ(b->materialColor, red);
    EXPECT_EQ(unlisted->materialColor, eng::Color::White());
}

} // namespace
