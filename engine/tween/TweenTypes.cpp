/*
 * Registers the names by which tween enums are written in authored fields, and the TweenAnimation
 * type. It is one plain function that fills an EnumTable for each enum and then adds the type to
 * the TypeRegistry.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/reflect/EnumTable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"

namespace eng {

void RegisterTweenTypes() {
    // Each string is spelled like its enumerator. The list is kept by hand, so a new ease needs
    // its own entry here, and changing a string changes the name that authored fields must use.
    EnumTable<Ease>::Set({
        {"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},     {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    });
    EnumTable<LoopType>::Set({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    EnumTable<TweenAnimationType>::Set(
        {{"LocalMove", TweenAnimationType::LocalMove}, {"Scale", TweenAnimationType::Scale}, {"Rotate", TweenAnimationType::Rotate}});
    // TweenAnimation is registered under its own class name, next to the enum names.
    TypeRegistry::Register<TweenAnimation>("TweenAnimation");
}

} // namespace eng
