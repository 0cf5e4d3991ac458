/*
 * Builds one scene from JSON to check that the support components can be created by type name,
 * filled by field name and wired to each other. RegisterSupportTypes must run before the JSON is
 * read, because the reader has just the names to go by. The test first compares the loaded fields
 * and references with the text, then raises two events and follows them through the bindings to
 * the methods they name.
 */
#include "game/support/SupportTypes.h"

#include "engine/assets/ObjectReader.h"
#include "engine/core/ConstructionScope.h"
#include "engine/reflect/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/support/AlignToView.h"
#include "game/support/AnimStartRandom.h"
#include "game/support/AnimationEvent.h"
#include "game/support/AutoDesactive.h"
#include "game/support/AutoDestroy.h"
#include "game/support/Blink.h"
#include "game/support/CameraShake.h"
#include "game/support/MultiImageButton.h"
#include "game/support/ParticleModify.h"
#include "game/support/UIRectLayout.h"
#include "tests/support/TestWorld.h"

namespace {

// Raises volume-key events the way the phone bridge's component will, so a scene can bind a
// blink to them.
class VolumeKeys : public eng::Behaviour {
public:
    eng::Event<VolumeButtonsEventType, eng::Object*> OnVolumeButtonEvent;
    // The string is the key under which the JSON binds listeners to the event, and Base brings in
    // what eng::Behaviour describes.
    static void Describe(eng::TypeBuilder<VolumeKeys>& t) { t.Base<eng::Behaviour>().Field("OnVolumeButtonEvent", &VolumeKeys::OnVolumeButtonEvent); }
};

class SupportTypesTest : public eng::test::TestWorld {
protected:
    SupportTypesTest() {
        RegisterSupportTypes();
        // VolumeKeys belongs to this test, so it is registered separately from the support types.
        eng::TypeRegistry::Register<VolumeKeys>("VolumeKeys");
    }
    eng::GameObject* Build(const char* json) {
        eng::ObjectReader reader("support test");
        eng::GameObject* root = reader.Build(eng::Json::parse(json), nullptr);
        reader.Finish();
        // Activation comes last, so that fields and references are filled in before the components
        // go live.
        eng::ConstructionScope::Activate(root);
        return root;
    }
    template <typename T> static T* Find(eng::GameObject* root, const char* path) {
        // The path is relative to root and must name an existing object, because the result of the
        // lookup is dereferenced unchecked.
        return root->transform()->Find(path)->gameObject()->GetComponent<T>();
    }
};

TEST_F(SupportTypesTest, ComponentsAreAuthoredAndBoundByName) {
    // A reference reads as "path:Type", with the path starting below the root, so "Main
    // Camera/Flash:SpriteRenderer" is the renderer on the camera's child. The root's binding
    // points to Icon, which comes later in the text, so references must also work forwards. An
    // event takes a list of target and method pairs.
    eng::GameObject* root = Build(R"({"name": "Level", "components": [
        {"type": "VolumeKeys", "OnVolumeButtonEvent": [{"target": {"ref": "Icon:Blink"}, "method": "DoBlink"}]}],
      "children": [
        {"name": "Icon", "components": [{"type": "Image"}, {"type": "Blink", "InterestingEvent": "VolumeDown"}]},
        {"name": "Main Camera", "components": [
          {"type": "Camera"},
          {"type": "CameraShake", "Flash": {"ref": "Main Camera/Flash:SpriteRenderer"}, "debugMode": false,
           "shakeAmount": 2, "shakeDuration": 0.5, "smooth": true, "smoothAmount": 3}],
         "children": [{"name": "Flash", "components": [{"type": "SpriteRenderer"}]}]},
        {"name": "Label", "components": [{"type": "AlignToView", "AlignToCamera": {"ref": "Main Camera:Camera"}}]},
        {"name": "End", "components": [
          {"type": "AnimationEvent", "onAnimFinished": [{"target": {"ref": "Main Camera:CameraShake"}, "method": "ShakeIt"}]},
          {"type": "AutoDesactive", "Delay": 2, "IgnoreTimeScale": true, "DismissByAnimEvent": true, "DismissWhenInvisible": true},
          {"type": "AutoDestroy", "delay": 5}]},
        {"name": "Sparks", "components": [
          {"type": "ParticleSystem"}, {"type": "ParticleModify", "PsrColorNeedSets": [{"ref": "Sparks:ParticleSystem"}]}]},
        {"name": "Bar", "components": [
          {"type": "RectTransform"}, {"type": "Image"}, {"type": "UIRectLayout"},
          {"type": "MultiImageButton", "interactable": false, "colors": {"fadeDuration": 0}}]},
        {"name": "Walker", "components": [
          {"type": "AnimStartRandom", "animName": "Walk", "startTimeRangeMin": 0.2, "startTimeRangeMax": 0.4}]}]})");

    auto* shake = Find<CameraShake>(root, "Main Camera");
    // References are compared by pointer, to show that they lead to the very component in this
    // tree and not merely to one of the same type.
    EXPECT_EQ(shake->Flash.Get(), Find<eng::SpriteRenderer>(root, "Main Camera/Flash"));
    EXPECT_FLOAT_EQ(shake->shakeAmount, 2);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.5f);
    EXPECT_TRUE(shake->smooth);
    EXPECT_FLOAT_EQ(shake->smoothAmount, 3);
    EXPECT_EQ(Find<AlignToView>(root, "Label")->AlignToCamera.Get(), Find<eng::Camera>(root, "Main Camera"));
    auto* desactive = Find<AutoDesactive>(root, "End");
    EXPECT_FLOAT_EQ(desactive->Delay, 2);
    EXPECT_TRUE(desactive->IgnoreTimeScale && desactive->DismissByAnimEvent && desactive->DismissWhenInvisible);
    EXPECT_FLOAT_EQ(Find<AutoDestroy>(root, "End")->delay, 5);
    auto* modify = Find<ParticleModify>(root, "Sparks");
    // An assertion, since the next line reads element 0.
    ASSERT_EQ(modify->PsrColorNeedSets.size(), 1u);
    EXPECT_EQ(modify->PsrColorNeedSets[0].Get(), Find<eng::ParticleSystem>(root, "Sparks"));
    auto* button = Find<MultiImageButton>(root, "Bar");
    EXPECT_FALSE(button->interactable());
    // No fields are given for this type in the JSON, so its presence is what is checked.
    EXPECT_NE(Find<UIRectLayout>(root, "Bar"), nullptr);
    auto* walker = Find<AnimStartRandom>(root, "Walker");
    EXPECT_EQ(walker->animName, "Walk");
    EXPECT_FLOAT_EQ(walker->startTimeRangeMin, 0.2f);
    EXPECT_FLOAT_EQ(walker->startTimeRangeMax, 0.4f);

    Frames(1);
    // Starts after the first frame, so the counts below cover the two events and nothing logged
    // while the scene was loading.
    eng::LogCapture log;
    auto* keys = root->GetComponent<VolumeKeys>();
    // Both events reach the bound DoBlink, but Blink was authored with InterestingEvent
    // VolumeDown, so VolumeUp must leave no message and the count is 1.
    keys->OnVolumeButtonEvent.Invoke(VolumeButtonsEventType::VolumeUp, keys);
    keys->OnVolumeButtonEvent.Invoke(VolumeButtonsEventType::VolumeDown, keys);
    EXPECT_EQ(log.Count("DoBlink for "), 1);
    EXPECT_TRUE(log.Contains("DoBlink for VolumeDown event"));

    EXPECT_FALSE(shake->isRunning);
    // The binding on End calls ShakeIt on the camera. The shake then runs, and its startDuration
    // equals the 0.5 authored as shakeDuration, so loaded values are in use and not just stored.
    Find<AnimationEvent>(root, "End")->OnAnimFinished();
    EXPECT_TRUE(shake->isRunning);
    EXPECT_FLOAT_EQ(shake->startDuration, 0.5f);
}

} // namespace
