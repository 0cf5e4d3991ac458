/*
 * Fills the reflection tables for the interface kit in a single call. The render types go first,
 * then the names of the enum values, and last the types themselves, whose Describe functions refer
 * to those enums in their properties and fields.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace eng {

// There is no run-once guard here: a second call repeats each Set and Register, so being
// idempotent rests on those accepting the same entry again.
void RegisterUiTypes() {
    RegisterRenderTypes();
    // The name and value pairs are written by hand, so a new enumerator needs its own entry here.
    EnumTable<Image::Type>::Set({{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
    EnumTable<Image::FillMethod>::Set({{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical}});
    EnumTable<Image::FillOrigin>::Set({{"Left", Image::FillOrigin::Left},
                                       {"Right", Image::FillOrigin::Right},
                                       {"Bottom", Image::FillOrigin::Bottom},
                                       {"Top", Image::FillOrigin::Top}});
    // Both wrap enums use the name Overflow without a clash, because each enum type has a table of
    // its own.
    EnumTable<Text::HorizontalWrapMode>::Set({{"Wrap", Text::HorizontalWrapMode::Wrap}, {"Overflow", Text::HorizontalWrapMode::Overflow}});
    EnumTable<Text::VerticalWrapMode>::Set({{"Truncate", Text::VerticalWrapMode::Truncate}, {"Overflow", Text::VerticalWrapMode::Overflow}});
    EnumTable<Canvas::RenderMode>::Set({{"Overlay", Canvas::RenderMode::Overlay}, {"World", Canvas::RenderMode::World}});
    // Needed by the transition field that Selectable describes. SelectionState is runtime state
    // that Describe does not mention, so it gets no table.
    EnumTable<Selectable::Transition>::Set({{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
    EnumTable<InputField::ContentType>::Set({{"Standard", InputField::ContentType::Standard},
                                             {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                             {"Alphanumeric", InputField::ContentType::Alphanumeric}});
    EnumTable<InputField::KeyboardType>::Set({{"Default", InputField::KeyboardType::Default}, {"NumberPad", InputField::KeyboardType::NumberPad}});
    EnumTable<ScrollRect::MovementType>::Set({{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                              {"Elastic", ScrollRect::MovementType::Elastic},
                                              {"Clamped", ScrollRect::MovementType::Clamped}});

    // Not a component but the value type of Selectable's colors field, registered ahead of the
    // type that holds it.
    TypeRegistry::Register<ColorBlock>("ColorBlock");
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<RectMask2D>("RectMask2D");
    // Graphic is listed before Text, which names it as its base in Describe, and Selectable before
    // the Button and InputField built on it. Keep a new type after its base to hold this order.
    TypeRegistry::Register<Graphic>("Graphic");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<Selectable>("Selectable");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<InputField>("InputField");
    TypeRegistry::Register<ScrollRect>("ScrollRect");
    TypeRegistry::Register<Localize>("Localize");
}

} // namespace eng
