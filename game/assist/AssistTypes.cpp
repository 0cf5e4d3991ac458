/*
 * Ties the hint, skip and tutorial types to the string names they are registered under, all in one
 * call; each name equals the C++ class name, and a new type needs its own include and its own line
 * here.
 */
#include "game/assist/AssistTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/assist/GuideEraseAnim.h"
#include "game/assist/GuideScreen.h"
#include "game/assist/Guide_1.h"
#include "game/assist/Guide_2.h"
#include "game/assist/Guide_Erase.h"
#include "game/assist/HintButton.h"
#include "game/assist/HintScreen.h"
#include "game/assist/SkipButton.h"

void RegisterAssistTypes() {
    eng::TypeRegistry::Register<Guide_Erase>("Guide_Erase");
    eng::TypeRegistry::Register<GuideEraseAnim>("GuideEraseAnim");
    eng::TypeRegistry::Register<Guide_1>("Guide_1");
    eng::TypeRegistry::Register<Guide_2>("Guide_2");
    eng::TypeRegistry::Register<GuideScreen>("GuideScreen");
    eng::TypeRegistry::Register<HintButton>("HintButton");
    eng::TypeRegistry::Register<HintScreen>("HintScreen");
    eng::TypeRegistry::Register<SkipButton>("SkipButton");
}
