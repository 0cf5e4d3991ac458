/*
 * Checks the EngineExtension helpers that change live objects: button tinting, sprite width and
 * particle control. Each test builds a small tree in a TestWorld, calls one helper on its root or
 * component, and then reads back which nodes changed. How deep a helper reaches differs: playing
 * and stopping end at the direct children, while scaling and tinting go further down.
 */
#include "game/support/EngineExtension.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

using EngineObjectHelpersTest = eng::test::TestWorld;

TEST_F(EngineObjectHelpersTest, InteractableColorGivesTheButtonsAlphaToImagesOrElseLabelsBelowIt) {
    auto* root = Make("Button");
    auto* ownImage = root->AddComponent<eng::Image>();
    // This alpha of 0.4 is the source value. The other graphics start at alpha 1, so a reading of
    // 0.4 shows that the helper reached them.
    ownImage->SetColor({1, 0, 0, 0.4f});
    auto* button = root->AddComponent<eng::Button>();
    auto* icon = Make("Icon", root->transform())->AddComponent<eng::Image>();
    icon->SetColor({0, 1, 0, 1});
    auto* label = Make("Label", root->transform())->AddComponent<eng::Text>();
    label->SetColor({0, 0, 1, 1});
    // An image and a label on one object, two levels below the button, test both the depth and the
    // choice between the two.
    auto* both = Make("Badge", icon->transform());
    auto* badgeImage = both->AddComponent<eng::Image>();
    auto* badgeText = both->AddComponent<eng::Text>();
    Make("Empty", root->transform());

    EngineExtension::SetInteractableColor(button);
    EXPECT_EQ(ownImage->color(), (eng::Color{1, 0, 0, 0.4f}));
    EXPECT_EQ(icon->color(), (eng::Color{0, 1, 0, 0.4f}));
    EXPECT_EQ(label->color(), (eng::Color{0, 0, 1, 0.4f}));
    EXPECT_FLOAT_EQ(badgeImage->color().a, 0.4f) << "a grandchild is reached";
    EXPECT_FLOAT_EQ(badgeText->color().a, 1) << "the image takes it, not the label beside it";
}

TEST_F(EngineObjectHelpersTest, InteractableColorDoesNothingWithoutTheButtonsOwnImage) {
    auto* root = Make("Button");
    auto* button = root->AddComponent<eng::Button>();
    auto* icon = Make("Icon", root->transform())->AddComponent<eng::Image>();
    icon->SetColor({1, 1, 1, 0.7f});
    EngineExtension::SetInteractableColor(button);
    EXPECT_FLOAT_EQ(icon->color().a, 0.7f);
    // A null button is accepted and does nothing.
    EngineExtension::SetInteractableColor(nullptr);
}

TEST_F(EngineObjectHelpersTest, SetWidthKeepsTheDrawnHeight) {
    auto* sprite = Make("Bar")->AddComponent<eng::SpriteRenderer>();
    sprite->SetSize({2, 3});
    EngineExtension::SetWidth(sprite, 5);
    EXPECT_EQ(sprite->size(), eng::Vector2(5, 3));
}

// Builds Effect with two children, Sparks with particles and Holder without, and puts Smoke with
// particles under Holder. Smoke can be reached only by going through a node that has no particles
// of its own.
class ParticleTree : public eng::test::TestWorld {
protected:
    ParticleTree() {
        root = Make("Effect")->transform();
        rootParticles = Particles(root);
        direct = Particles(Make("Sparks", root)->transform());
        plain = Make("Holder", root)->transform();
        nested = Particles(Make("Smoke", plain)->transform());
    }
    static eng::ParticleSystem* Particles(eng::Transform* t) {
        auto* p = t->gameObject()->AddComponent<eng::ParticleSystem>();
        // Systems start out stopped, so one found playing later was started by the test or the
        // helper.
        p->playOnAwake = false;
        p->Stop(true);
        return p;
    }
    eng::Transform* root;
    eng::Transform* plain;
    eng::ParticleSystem* rootParticles;
    eng::ParticleSystem* direct;
    eng::ParticleSystem* nested;
};

TEST_F(ParticleTree, PlayAndStopReachTheDirectChildrenOnly) {
    EngineExtension::PlayParticle(root);
    EXPECT_TRUE(direct->isPlaying());
    EXPECT_FALSE(rootParticles->isPlaying()) << "the node itself is not a child";
    EXPECT_FALSE(nested->isPlaying());
    // Started by hand so that the stop below has something to miss: if StopParticle went deeper
    // than the direct children, nested would cease emitting.
    nested->Play();
    EngineExtension::StopParticle(root);
    EXPECT_FALSE(direct->isEmitting());
    EXPECT_TRUE(nested->isEmitting());
}

TEST_F(ParticleTree, ScaleReachesEveryNodeWithParticlesAtAnyDepth) {
    plain->SetLocalScale({2, 2, 2});
    // The negative y shows that the factor multiplies the present scale and keeps its sign: -1 *
    // 0.5 = -0.5. Setting the scale outright would give +0.5.
    direct->transform()->SetLocalScale({1, -1, 1});
    EngineExtension::ScaleParticle(root, 0.5f);
    EXPECT_EQ(root->localScale(), eng::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(direct->transform()->localScale(), eng::Vector3(0.5f, -0.5f, 0.5f));
    EXPECT_EQ(plain->localScale(), eng::Vector3(2, 2, 2)) << "no particles of its own";
    EXPECT_EQ(nested->transform()->localScale(), eng::Vector3(0.5f, 0.5f, 0.5f));
}

} // namespace
