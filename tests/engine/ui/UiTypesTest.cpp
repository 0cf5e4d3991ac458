/*
 * Checks the interface kit from two sides: a screen written as JSON becomes live components with
 * the authored values, and canvases reach the rendered picture in their sorting order. The first
 * test builds a tree through the object reader, reads the fields back and taps a button to prove
 * that its authored listener is bound. The second draws with the headless renderer and reads
 * single pixels after a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/assets/ObjectReader.h"
#include "engine/core/ConstructionScope.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiWorld.h"

namespace eng::test {
namespace {

using UiTypesTest = UiWorld;

// Turns JSON into an active tree. The order counts: Build makes the objects, Finish completes the
// reading, and activation comes last, so that it meets a finished tree. The returned root has no
// parent.
GameObject* Build(const char* json) {
    ObjectReader reader("test screen");
    GameObject* root = reader.Build(Json::parse(json), nullptr);
    reader.Finish();
    ConstructionScope::Activate(root);
    return root;
}

TEST_F(UiTypesTest, ScreensAreAuthoredByFieldName) {
    // A "ref" is a path of names below the root, and a part after a colon picks a component, so
    // "Answer/Label:Text" is the Text on Label. It may name an object that comes later in the
    // document: the InputField stands before the child it refers to. Enum values are written by
    // name.
    GameObject* root = Build(R"({"name": "Screen", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 3}],
      "children": [
        {"name": "Target"},
        {"name": "Bar", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 40]},
          {"type": "Image", "color": [1, 0, 0, 1], "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": "Right",
           "fillAmount": 0.5, "raycastTarget": false}]},
        {"name": "Close", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [200, 100]},
          {"type": "Image", "blocksWorld": true},
          {"type": "CanvasGroup", "alpha": 0.75, "blocksRaycasts": true},
          {"type": "Button", "colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0},
           "onClick": [{"target": {"ref": "Target"}, "method": "SetActive", "arg": false}]}]},
        {"name": "Answer", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [300, 80]},
          {"type": "Image"},
          {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 4, "textComponent": {"ref": "Answer/Label:Text"}}],
         "children": [{"name": "Label", "components": [
           {"type": "RectTransform"}, {"type": "Text", "text": "", "fontSize": 36, "alignment": "MiddleCenter",
            "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"}]}]},
        {"name": "List", "components": [
          {"type": "RectTransform"}, {"type": "ScrollRect", "content": {"ref": "List/Items"}, "movementType": "Clamped",
           "decelerationRate": 0.2}],
         "children": [{"name": "Items", "components": [{"type": "RectTransform"}]}]}]})");

    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder(), 3);
    auto* bar = root->transform()->Find("Bar")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(bar->type(), Image::Type::Filled);
    EXPECT_EQ(bar->fillOrigin(), Image::FillOrigin::Right);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_FALSE(bar->raycastTarget());
    EXPECT_EQ(bar->color(), (Color{1, 0, 0, 1}));

    GameObject* close = root->transform()->Find("Close")->gameObject();
    EXPECT_FLOAT_EQ(close->GetComponent<CanvasGroup>()->alpha(), 0.75f);
    EXPECT_EQ(close->GetComponent<Button>()->colors().pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    // A real tap through the input path, not a direct call of onClick. It has to hit the Close
    // image and reach the Button, whose listener calls SetActive(false) on Target.
    TapScreen(Centre(close->GetComponent<Image>()));
    EXPECT_FALSE(root->transform()->Find("Target")->gameObject()->activeSelf()) << "the bound listener ran";

    auto* field = root->transform()->Find("Answer")->gameObject()->GetComponent<InputField>();
    EXPECT_EQ(field->contentType(), InputField::ContentType::IntegerNumber);
    EXPECT_EQ(field->characterLimit(), 4);
    // An assertion that ends the test, because the next lines go through this pointer.
    ASSERT_NE(field->textComponent(), nullptr);
    EXPECT_EQ(field->textComponent()->alignment(), TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(field->textComponent()->fontSize(), 36);

    auto* list = root->transform()->Find("List")->gameObject()->GetComponent<ScrollRect>();
    // The ref named the object "Items", and the field holds that object's transform.
    EXPECT_EQ(list->content(), root->transform()->Find("List/Items"));
    EXPECT_EQ(list->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(list->decelerationRate(), 0.2f);
}

TEST_F(UiTypesTest, CanvasesDrawOverTheWorldEveryFrame) {
    RenderSystem::Get().UseHeadless(720, 1280);
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 1);
    // Both images are centred on (360, 640). Red covers x 310 to 410 and blue x 210 to 510, so at
    // x 360 the two compete, while x 470 lies in blue alone.
    MakeImage("Red", high->transform(), {0, 0}, {100, 100}, {1, 0, 0, 1});
    MakeImage("Blue", low->transform(), {0, 0}, {300, 300}, {0, 0, 1, 1});
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().ReadPixel(360, 640), (Color32{255, 0, 0, 255})) << "the higher order on top";
    EXPECT_EQ(RenderSystem::Get().ReadPixel(470, 640), (Color32{0, 0, 255, 255}));
    // Now -1 against 0 puts High beneath, and the larger blue image hides the red one. High was
    // also created last, so this second look shows that the sorting order decides and not the
    // order of creation. A new frame has to run before the pixel is read.
    high->SetSortingOrder(-1);
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().ReadPixel(360, 640), (Color32{0, 0, 255, 255}));
}

} // namespace
} // namespace eng::test
